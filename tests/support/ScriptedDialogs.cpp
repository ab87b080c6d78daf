/*
 * Answers dialogs from queues filled by the test and logs each request in `asked`. Message boxes
 * and modal dialogs take numbers from `answers`; input boxes and file dialogs take optional texts
 * from `texts`. Requests use up their queue in the order they come, and an empty queue gives a
 * fallback, so nothing waits for a user.
 */
#include "support/ScriptedDialogs.h"

int ScriptedDialogs::messageBox(const QString& text, const QString& caption, MsgIcon icon,
                                MsgButtons buttons) {
    asked.push_back({"message", text, caption, icon, buttons});
    if (whileAsked) whileAsked(Asked(asked.back()));  // a copy: the hook may ask as well
    // The hook has run by now, so an answer it queues serves this very question.
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // With nothing queued, the declining button is chosen wherever there is one.
    switch (buttons) {
        case MsgButtons::Ok: return ModalResult::Ok;
        case MsgButtons::OkCancel: return ModalResult::Cancel;
        case MsgButtons::YesNo: return ModalResult::No;
    }
    return ModalResult::Cancel;
}

bool ScriptedDialogs::inputBox(const QString& caption, const QString& prompt, QString& value) {
    asked.push_back({"input", prompt, caption, MsgIcon::None, MsgButtons::OkCancel});
    // A queued empty optional stands for a cancelled box: it is used up and `value` stays
    // untouched. A queued empty string counts as an answer.
    if (texts.empty() || !texts.front()) {
        if (!texts.empty()) texts.pop_front();
        return false;
    }
    value = *texts.front();
    texts.pop_front();
    return true;
}

std::optional<QString> ScriptedDialogs::openFile(const OpenFileRequest& request) {
    asked.push_back({"open", request.fileName, request.title, MsgIcon::None, MsgButtons::OkCancel});
    lastOpenRequest = request;
    if (texts.empty()) return std::nullopt;
    const bool answered = texts.front().has_value();
    const QString chosen = answered ? *texts.front() : QString();
    texts.pop_front();
    if (!answered) return std::nullopt;
    return chosen;
}

int ScriptedDialogs::showModal(QDialog& dialog) {
    asked.push_back({"modal", dialog.objectName(), dialog.windowTitle(), MsgIcon::None,
                     MsgButtons::Ok});
    if (whileAsked) whileAsked(Asked(asked.back()));  // a copy: the hook may ask as well
    // When onModal is set, it decides alone and the queued answers are left for later requests.
    if (onModal) return onModal(dialog);
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    return ModalResult::Cancel;
}

QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const auto& a : asked)
        if (a.kind == "message") out << a.text;
    return out;
}
