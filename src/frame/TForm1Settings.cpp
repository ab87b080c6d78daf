// The main window's settings: reading, applying and saving them, its placement, and the
// Options command.
#include "frame/AppWindows.h"
#include "frame/OptionsCommand.h"
#include "frame/SettingsIO.h"
#include "frame/TForm1.h"
#include "frame/TOptForm.h"
#include "platform/WindowPlacement.h"

#include <QTreeView>

namespace {
void setHotTracking(QTreeView* view, bool on) {
    if (!view) return;
    view->setProperty("HotTrack", on);
    view->setMouseTracking(on);
    view->viewport()->setAttribute(Qt::WA_Hover, on);
}
}  // namespace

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
    t.setHotTrack = [this](bool on) {
        setHotTracking(ui.dirtree1, on);
        setHotTracking(ui.ListView1, on);
    };
    t.setShowHints = [this](bool on) { setHintsShown(on); };
    // Until the folder tree reports its folder, LastDir is written back as it was read.
    settingsIO = std::make_unique<SettingsIO>(settings, std::move(t));
    placement = std::make_unique<WindowPlacement>(this, "TForm1", QSize(658, 489));

    auto& h = lifecycle.hooks;
    h.loadSettings = [this] { settingsIO->LoadSettings(); };
    h.applyOptions = [this] { settingsIO->ApplyOptions(); };
    h.saveSettings = [this] { settingsIO->SaveSettings(); };
    h.applyPlacement = [this] { placement->restore(); };
    h.savePlacement = [this] { placement->save(); };
}

void TForm1::attachOptions(AppWindows& windows) {
    options = std::make_unique<OptionsCommand>(settings, *windows.OptForm, services.dialogs,
                                               *settingsIO);
    actions.bind("OPTIONS", [this] { options->OPTIONSExecute(); });
}
