/*
 * Answers the program's dialog requests with Qt's own modal dialogs and translates their results
 * into the interface's terms. All but beep() run a nested event loop and return when the user has
 * closed the dialog. The parent is read anew on each call, so a change made by setParent applies
 * to the next dialog.
 */
#include "widgets/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

int QtDialogs::messageBox(const QString& text, const QString& caption, MsgIcon icon,
                          MsgButtons buttons) {
    QMessageBox box(parent_);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    }
    // Each set names its escape button, so Escape or closing the window counts as a definite
    // answer: Ok, Cancel or No.
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Ok: return ModalResult::Ok;
        case QMessageBox::Yes: return ModalResult::Yes;
        case QMessageBox::No: return ModalResult::No;
        // Cancel lands here, as does a result without a button. A yes/no caller gets No, never a
        // Cancel it did not offer.
        default: return buttons == MsgButtons::YesNo ? ModalResult::No : ModalResult::Cancel;
    }
}

// The value is both the text first shown and the result. It is left untouched on cancel, and an
// accepted empty text still returns true.
bool QtDialogs::inputBox(const QString& caption, const QString& prompt, QString& value) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok) value = text;
    return ok;
}

std::optional<QString> QtDialogs::openFile(const OpenFileRequest& request) {
    QFileDialog dialog(parent_, request.title, request.folder);
    // ExistingFile refuses a name that is not on disk; AnyFile lets the user type a new one.
    dialog.setFileMode(request.existingOnly ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setSizeGripEnabled(true);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

int QtDialogs::showModal(QDialog& dialog) { return dialog.exec(); }

void QtDialogs::beep() { QApplication::beep(); }
