/*
 * Carries out the web site, About and update commands with one shared set of addresses. The web
 * site command works from construction on; the other two do nothing until attachDialogs has
 * supplied their dialogs.
 */
#include "desktop/DesktopCommands.h"

#include "desktop/AboutBox.h"
#include "desktop/UpdateCheckDialog.h"
#include "desktop/UpdateCheck.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

DesktopCommands::DesktopCommands(Dialogs& dialogs, Shell& shell, TrayIcon& trayIcon,
                                 QWidget& mainWindow, const UserSettings& settings,
                                 HttpGetFunction get, DesktopAddresses addresses)
    : tray(trayIcon, mainWindow, settings),
      dialogs_(dialogs),
      shell_(shell),
      addresses_(std::move(addresses)),
      get_(std::move(get)) {}

// Defaulted here, where UpdateCheck is a complete type, as the unique_ptr needs to delete it.
DesktopCommands::~DesktopCommands() = default;

void DesktopCommands::attachDialogs(AboutBox& about, UpdateCheckDialog& checking) {
    // Only the address is kept, so the box must outlive its use by AboutExecute.
    about_ = &about;
    about.setLinks(shell_, addresses_);
    checking.setWebSiteUrl(addresses_.WebSiteUrl);
    update_ = std::make_unique<UpdateCheck>(dialogs_, shell_, get_, checking, addresses_);
}

void DesktopCommands::WebSiteExecute() { shell_.open(addresses_.WebSiteUrl); }

void DesktopCommands::AboutExecute() {
    if (about_) dialogs_.showModal(*about_);
}

void DesktopCommands::Checkforupdate1Click() {
    if (update_) update_->Checkforupdate1Click();
}
