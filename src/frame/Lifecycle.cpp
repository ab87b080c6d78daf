#include "frame/Lifecycle.h"

#include "core/AppState.h"
#include "core/TSettings.h"
#include "frame/MainWidgets.h"
#include "platform/Dialogs.h"
#include "playback/PlayState.h"

#include <QLabel>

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

void Lifecycle::FormClose() {
    call(hooks.savePlayListIfModified);
    call(hooks.saveSettings);
}

void Lifecycle::Minimize1Click() { call(hooks.minimize); }
