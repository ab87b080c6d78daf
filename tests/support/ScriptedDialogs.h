#pragma once
#include "platform/Dialogs.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <vector>

// Dialogs answered by the test. Each question is recorded; answers are taken from the queue
// in order, and a question with no scripted answer gets the default answer (Cancel / No /
// nothing), so an unexpected question never blocks a test.
class ScriptedDialogs : public Dialogs {
public:
    struct Asked {
        QString kind;  // "message", "input", "open", "modal"
        QString text;
        QString caption;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
    };

    std::vector<Asked> asked;
    std::deque<int> answers;                  // message boxes and modal dialogs
    std::deque<std::optional<QString>> texts; // input boxes and file-open dialogs
    /// Runs on the dialog while it is "shown"; returns the result code.
    std::function<int(QDialog&)> onModal;
    /// Runs while any question is "shown" (before it is answered), as other events of the
    /// program (a timer, a click elsewhere) go on while a real modal dialog waits.
    std::function<void(const Asked&)> whileAsked;
    int beeps = 0;

    int messageBox(const QString& text, const QString& caption, MsgIcon icon,
                   MsgButtons buttons) override;
    bool inputBox(const QString& caption, const QString& prompt, QString& value) override;
    std::optional<QString> openFile(const OpenFileRequest& request) override;
    int showModal(QDialog& dialog) override;
    void beep() override { ++beeps; }

    /// Texts of all message boxes shown so far.
    QStringList messages() const;
    OpenFileRequest lastOpenRequest;
};
