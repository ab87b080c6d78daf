// The main window's settings: reading, applying and saving them, its placement, and the
// Options command.
#include "browser/FileBrowser.h"
#include "frame/AppWindows.h"
#include "frame/OptionsCommand.h"
#include "frame/SettingsIO.h"
#include "frame/TForm1.h"
#include "frame/TOptForm.h"
#include "frame/WindowSettingsTargets.h"
#include "widgets/WindowPlacement.h"

// Needs fileBrowser. The targets are created before SettingsIO, which takes them by reference.
void TForm1::wireSettings() {
    settingsTargets = std::make_unique<WindowSettingsTargets>(actions, *fileBrowser, *this);
    settingsIO = std::make_unique<SettingsIO>(
        settings, SettingsControls{this, ui.LEFT_PANEL, ui.cbDir, &FolderTimer, &IntroTimer},
        *settingsTargets);
    // The same size as the constructor's resize; change both together.
    placement = std::make_unique<WindowPlacement>(this, "TForm1", QSize(658, 489));
}

// Needs wireSettings and wireBrowser to have run, as it uses settingsIO and fileBrowser.
void TForm1::attachOptions(AppWindows& windows) {
    options = std::make_unique<OptionsCommand>(settings, *windows.OptForm, services.dialogs,
                                               *settingsIO);
    // Lists the folder again through the handler that the folder timer uses, so both give the same
    // result.
    connect(options.get(), &OptionsCommand::listFolderAgain, fileBrowser.get(),
            &FileBrowser::FolderTimerTimer);
    actions.bind("OPTIONS", [this] { options->OPTIONSExecute(); });
}
