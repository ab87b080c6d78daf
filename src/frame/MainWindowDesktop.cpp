// The main window's wiring of the desktop integration: tray, sound tools, web site, About box
// and update check.
#include "desktop/DesktopCommands.h"
#include "desktop/HttpModule.h"
#include "desktop/TrayIcon.h"
#include "frame/AppWindows.h"
#include "frame/MainWindow.h"
#include "resources/ImageLists.h"

// Needs ui, actions and services ready; run it before attachDesktopWindows, which dereferences
// desktop.
void MainWindow::wireDesktop() {
    // A tray icon supplied in services wins. Only without one is a QtTrayIcon made here, and
    // ownTray then owns it.
    TrayIcon* icon = services.tray;
    if (!icon) {
        ownTray = std::make_unique<QtTrayIcon>(ImageLists::appIcon());
        icon = ownTray.get();
    }
    desktop = std::make_unique<DesktopCommands>(
        services.dialogs, services.shell, *icon, *this, settings,
        services.httpGet ? services.httpGet : HttpModuleGet());
    desktop->tray.setMenu(ui.TrayPopupMenu, actions.get("Restore1"));

    // The handlers capture this and read desktop when the action runs, so they follow the member
    // rather than the object made above.
    actions.bind("Restore1", [this] { desktop->tray.Restore1Click(); });
    actions.bind("VOLUME", [this] { desktop->VOLUMEExecute(); });
    actions.bind("MULTIMEDIA", [this] { desktop->MULTIMEDIAExecute(); });
    actions.bind("WebSite", [this] { desktop->WebSiteExecute(); });
    actions.bind("About", [this] { desktop->AboutExecute(); });
    actions.bind("CheckForUpdate", [this] { desktop->Checkforupdate1Click(); });
}

// Start-up's step 8: the application's minimise and restore go to the tray.
void MainWindow::hookMinimizeRestore() {
    // Each call adds new connections, so a second call would run the tray step twice for one
    // minimise.
    connect(this, &MainWindow::applicationMinimized, this,
            [this] { guarded([this] { desktop->tray.MinimizeToTray(); }); });
    connect(this, &MainWindow::applicationRestored, this,
            [this] { guarded([this] { desktop->tray.RestoreFromTray(); }); });
}

// Both windows must exist by now, as they are passed by dereference.
void MainWindow::attachDesktopWindows(AppWindows& windows) {
    desktop->attachDialogs(*windows.AboutForm, *windows.Form3);
}
