#pragma once
#include "desktop/DesktopAddresses.h"
#include "desktop/HttpGetResult.h"

#include <QString>

class Dialogs;
class Shell;

// The "Checking new version" dialog as the update check drives it (UpdateCheckDialog implements it).
class CheckingView {
public:
    virtual ~CheckingView() = default;
    /// Shows the dialog (not modal) and starts its animation.
    virtual void showChecking() = 0;
    /// Stops the animation and hides the dialog.
    virtual void hideChecking() = 0;
};

// "Check for update...": asks the maker's server for the current build and tells the user
// whether a newer one exists. Nothing is stored; every check starts afresh.
class UpdateCheck {
public:
    static constexpr int kTimeoutMs = 5000;           // no data for this long: no connection
    static constexpr qint64 kMaxAnswerBytes = 64 * 1024;

    /// `localVersion` is the program's own four-part version (SONABEL_VERSION by default).
    UpdateCheck(Dialogs& dialogs, Shell& shell, HttpGetFunction get,
                CheckingView& view, const DesktopAddresses& addresses,
                QString localVersion = defaultLocalVersion());

    /// The handler of `CheckForUpdate`. Shows the dialog while the GET of UpdateUrl runs (the
    /// window stays responsive), hides it, then shows one of the three messages (caption
    /// "Sonabel"); after the download message it opens WebSiteUrl through the shell.
    /// The answer is read without the ASCII white space around it ("1.0.0.16\r\n" is build 16).
    /// Throws SonabelError with the conversion message when the answer's build part (or the
    /// program's own) is not a whole number; the dialog is hidden by then.
    /// A second call while a check runs does nothing.
    void Checkforupdate1Click();

    void setAddresses(const DesktopAddresses& addresses) { addresses_ = addresses; }
    static QString defaultLocalVersion();

    static constexpr const char* kConnectionMessage =
        "Error connecting to host. Make sure the Internet connection is available and try again.";
    static constexpr const char* kNoNewerMessage = "No newer version available yet.";
    static constexpr const char* kDownloadMessagePrefix =
        "Download a newer version of Sonabel from the web site ";

private:
    Dialogs& dialogs_;
    Shell& shell_;
    HttpGetFunction get_;
    CheckingView& view_;
    DesktopAddresses addresses_;
    QString localVersion_;
    bool running_ = false;
};
