#include "frame/Lifecycle.h"

#include "core/AppState.h"
#include "core/TSettings.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"

#include <QStringList>

#include <exception>

Lifecycle::Lifecycle(AppState& state, TSettings& settings, Dialogs& dialogs)
    : state_(state), settings_(settings), dialogs_(dialogs) {}

bool Lifecycle::firstShow() {
    if (state_.FirstShowDone) return false;
    state_.FirstShowDone = true;
    return true;
}

bool Lifecycle::closeAllowed(bool playing) {
    if (!settings_.WarnCloseIfPlay || !playing) return true;
    const int answer = dialogs_.messageBox(
        "Sonabel in Play mode now. If you close it sound will stopped. Do you really want "
        "to close the program?",
        "Warning", MsgIcon::Question, MsgButtons::OkCancel);
    return answer == ModalResult::Ok;
}

namespace {
// Runs one save of the way out; returns the text of its failure, empty when it succeeded.
QString failureOf(const std::function<void()>& save) {
    try {
        save();
        return {};
    } catch (const SonabelError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}
}  // namespace

bool Lifecycle::savedForClose(std::initializer_list<std::function<void()>> saves) {
    // Each save is tried, so what can be saved is saved when another save fails.
    QStringList failures;
    for (const auto& save : saves)
        if (const QString failure = failureOf(save); !failure.isEmpty()) failures << failure;
    if (failures.isEmpty()) return true;
    // A save that keeps failing (a full disk, a folder gone) must not keep the program open for
    // ever, nor refuse a logout: the user may close without it. No keeps the window, and the
    // next close tries the saves again.
    const int answer = dialogs_.messageBox(
        failures.join(u'\n') + QStringLiteral("\n\nClose Sonabel anyway? What was not saved will "
                                               "be lost."),
        QStringLiteral("Sonabel"), MsgIcon::Warning, MsgButtons::YesNo);
    return answer == ModalResult::Yes;
}
