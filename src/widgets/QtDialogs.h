/*
 * Puts Qt widgets behind the Dialogs interface, so callers that hold a Dialogs need not know them.
 */
#pragma once
#include "platform/Dialogs.h"

class QWidget;

// The real service: Qt's message boxes and dialogs, owned by `parent`.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    int messageBox(const QString& text, const QString& caption, MsgIcon icon,
                   MsgButtons buttons) override;
    bool inputBox(const QString& caption, const QString& prompt, QString& value) override;
    std::optional<QString> openFile(const OpenFileRequest& request) override;
    int showModal(QDialog& dialog) override;
    void beep() override;

private:
    // Not deleted here, so it must stay alive while dialogs are requested; null gives dialogs
    // without a parent.
    QWidget* parent_;
};
