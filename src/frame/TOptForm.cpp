/*
 * Gives the Options dialog its object name, title and fixed size.
 */
#include "frame/TOptForm.h"

TOptForm::TOptForm(QWidget* parent) : QDialog(parent) {
    setObjectName("OptForm");
    setWindowTitle("Options");
    setFixedSize(440, 342);
}
