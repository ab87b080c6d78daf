/*
 * Builds an empty titled dialog with a preset position and size.
 */
#include "desktop/TForm3.h"

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    setObjectName("Form3");
    setWindowTitle("Checking new version");
    setGeometry(237, 210, 394, 96);
}
