/*
 * Builds an empty titled dialog that the user cannot resize.
 */
#include "desktop/TAboutForm.h"

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutForm");
    setWindowTitle("About");
    setFixedSize(389, 299);
}
