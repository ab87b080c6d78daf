// The main window's settings: reading, applying and saving them, its placement, and the
// Options command.
#include "browser/FileBrowser.h"
#include "frame/AppWindows.h"
#include "frame/OptionsCommand.h"
#include "frame/SettingsIO.h"
#include "frame/TForm1.h"
#include "frame/TOptForm.h"
#include "widgets/WindowPlacement.h"

void TForm1::wireSettings() {
    SettingsTargets t;
    t.mainWindow = this;
    t.leftPanel = ui.LEFT_PANEL;
    t.bookmarks = ui.cbDir;
    t.folderTimer = &FolderTimer;
    t.introTimer = &IntroTimer;
    t.action = [this](const QString& name) {
        return actions.contains(name) ? actions.get(name) : nullptr;
    };
    t.setHotTrack = [this](bool on) { fileBrowser->setHotTrack(on); };
    t.setShowHints = [this](bool on) { setHintsShown(on); };
    t.presentFolder = [this] { return fileBrowser->presentFolder(); };
    settingsIO = std::make_unique<SettingsIO>(settings, std::move(t));
    placement = std::make_unique<WindowPlacement>(this, "TForm1", QSize(658, 489));

    auto& h = lifecycle.hooks;
    h.loadSettings = [this] { settingsIO->LoadSettings(); };
    h.applyOptions = [this] { settingsIO->ApplyOptions(); };
    // The store's messages of a failed save name the settings file themselves.
    h.saveSettings = [this] { settingsIO->SaveSettings(); };
    h.applyPlacement = [this] { placement->restore(); };
    h.savePlacement = [this] { placement->save(); };
}

void TForm1::attachOptions(AppWindows& windows) {
    options = std::make_unique<OptionsCommand>(settings, *windows.OptForm, services.dialogs,
                                               *settingsIO);
    options->listFolderAgain = [this] { fileBrowser->FolderTimerTimer(); };
    actions.bind("OPTIONS", [this] { options->OPTIONSExecute(); });
}
