/*
 * Sets a plain dialog's object name, title and fixed size.
 */
#include "browser/TForm2.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName("Form2");
    setWindowTitle("Confirm");
    setFixedSize(506, 169);
}
