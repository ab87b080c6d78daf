#pragma once
#include "desktop/DesktopAddresses.h"
#include "desktop/SystemTools.h"
#include "desktop/Tray.h"

#include "desktop/HttpGetResult.h"

#include <memory>

class Dialogs;
class Shell;
class AboutBox;
class UpdateCheckDialog;
class TrayIcon;
class UpdateCheck;
struct UserSettings;
class QWidget;

// The desktop integration of the main window: the tray, the sound tools, the web site, the
// About box and the update check, with the maker's addresses read once from the settings.
class DesktopCommands {
public:
    /// `tray` is the notification-area icon (the real one or a test's); all references must
    /// outlive this object.
    /// `get` sends the update check's GET.
    DesktopCommands(Dialogs& dialogs, Shell& shell, TrayIcon& trayIcon, QWidget& mainWindow,
                    const UserSettings& settings, HttpGetFunction get,
                    DesktopAddresses addresses = LoadDesktopAddresses());
    ~DesktopCommands();

    /// Connects the About box and the "Checking new version" dialog once they exist.
    void attachDialogs(AboutBox& about, UpdateCheckDialog& checking);

    /// Opens WebSiteUrl through the shell.
    void WebSiteExecute();
    /// Shows the About box modally (nothing before attachDialogs).
    void AboutExecute();
    /// The update check (nothing before attachDialogs); throws as UpdateCheck does.
    void Checkforupdate1Click();
    void VOLUMEExecute() { tools.VOLUMEExecute(); }
    void MULTIMEDIAExecute() { tools.MULTIMEDIAExecute(); }

    const DesktopAddresses& addresses() const { return addresses_; }

    Tray tray;
    SystemTools tools;

private:
    Dialogs& dialogs_;
    Shell& shell_;
    DesktopAddresses addresses_;
    HttpGetFunction get_;
    AboutBox* about_ = nullptr;
    std::unique_ptr<UpdateCheck> update_;
};
