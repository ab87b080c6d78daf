// The main window's wiring of the desktop integration: tray, sound tools, web site, About box
// and update check.
#include "desktop/DesktopCommands.h"
#include "desktop/HttpModule.h"
#include "desktop/TrayIcon.h"
#include "frame/AppWindows.h"
#include "frame/TForm1.h"
#include "resources/ImageLists.h"

// Runs before wirePlayer, which connects the program title to this object's tray.
void TForm1::wireDesktop() {
    // A tray icon from the services is used but not owned; otherwise ownTray holds one for the
    // window's lifetime.
    TrayIcon* icon = services.tray;
    if (!icon) {
        ownTray = std::make_unique<QtTrayIcon>(ImageLists::appIcon());
        icon = ownTray.get();
    }
    desktop = std::make_unique<DesktopCommands>(
        services.dialogs, services.shell, *icon, *this, settings,
        services.httpGet ? services.httpGet : HttpModuleGet());
    // Restore1 is passed along with the menu, and its handler is bound just below.
    desktop->tray.setMenu(ui.TrayPopupMenu, actions.get("Restore1"));

    actions.bind("Restore1", [this] { desktop->tray.Restore1Click(); });
    actions.bind("VOLUME", [this] { desktop->VOLUMEExecute(); });
    actions.bind("MULTIMEDIA", [this] { desktop->MULTIMEDIAExecute(); });
    actions.bind("WebSite", [this] { desktop->WebSiteExecute(); });
    actions.bind("About", [this] { desktop->AboutExecute(); });
    actions.bind("CheckForUpdate", [this] { desktop->Checkforupdate1Click(); });
}

// Start-up's step 8: the application's minimise and restore go to the tray.
void TForm1::hookMinimizeRestore() {
    // Until this is called, minimising and restoring emit signals that this wiring does not yet
    // answer. Call it once, as a second call would run each handler twice.
    connect(this, &TForm1::applicationMinimized, this,
            [this] { guarded([this] { desktop->tray.MinimizeToTray(); }); });
    connect(this, &TForm1::applicationRestored, this,
            [this] { guarded([this] { desktop->tray.RestoreFromTray(); }); });
}

// Needs wireDesktop to have run, and both windows to exist, since they are dereferenced here.
void TForm1::attachDesktopWindows(AppWindows& windows) {
    desktop->attachDialogs(*windows.AboutForm, *windows.Form3);
}
