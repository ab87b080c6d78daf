#include "frame/Lifecycle.h"

#include "core/AppState.h"
#include "core/TSettings.h"
#include "frame/MainWidgets.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "playback/PlayState.h"

#include <QLabel>
#include <QStringList>

#include <exception>

namespace {
void call(const std::function<void()>& step) {
    if (step) step();
}
}  // namespace

Lifecycle::Lifecycle(AppState& state, TSettings& settings, Dialogs& dialogs,
                     const MainWidgets& ui)
    : state_(state), settings_(settings), dialogs_(dialogs), ui_(ui) {}

void Lifecycle::FormCreate(const QString& windowsDir, const QString& playListDir) {
    // Step 1, the pointing-hand cursor, is Qt's own Qt::PointingHandCursor.
    state_.WindowsDir = windowsDir;
    state_.PlayListDir = playListDir;
    call(hooks.rebuildPlayListTree);
    // The player starts stopped, with no entry, kind or length (its own initial state).
    ui_.stMode->setText(PlayStateName(PlayState::Stopped));
    call(hooks.showFirstPage);
    call(hooks.hookMinimizeRestore);
    call(hooks.loadSettings);
    call(hooks.applyOptions);
    call(hooks.showModeColours);
}

void Lifecycle::FormShow() {
    call(hooks.applyPlacement);
    if (state_.FirstShowDone) return;
    state_.FirstShowDone = true;
    // First: posts only, and must come even when the folder below cannot be shown.
    call(hooks.showStartUpLists);
    call(hooks.setFolderToLastDir);
}

bool Lifecycle::FormCloseQuery() {
    if (settings_.WarnCloseIfPlay && hooks.isPlaying && hooks.isPlaying()) {
        const int answer = dialogs_.messageBox(
            "Sonabel in Play mode now. If you close it sound will stopped. Do you really want "
            "to close the program?",
            "Warning", MsgIcon::Question, MsgButtons::OkCancel);
        if (answer != ModalResult::Ok) return false;
    }
    call(hooks.savePlacement);
    return true;
}

namespace {
// Runs one save of the way out; returns the text of its failure, empty when it succeeded.
QString failureOf(const std::function<void()>& save) {
    try {
        call(save);
        return {};
    } catch (const SonabelError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}
}  // namespace

bool Lifecycle::FormClose() {
    // Each save is tried, so what can be saved is saved when another save fails.
    QStringList failures;
    for (const auto* save : {&hooks.savePlayListIfModified, &hooks.saveSettings})
        if (const QString failure = failureOf(*save); !failure.isEmpty()) failures << failure;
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

void Lifecycle::Minimize1Click() { call(hooks.minimize); }
