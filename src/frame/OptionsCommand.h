#pragma once
#include <functional>

class Dialogs;
class SettingsIO;
class TOptForm;
struct TSettings;

// The Options command (action OPTIONS): runs the Options dialog over the settings.
class OptionsCommand {
public:
    OptionsCommand(TSettings& settings, TOptForm& dialog, Dialogs& dialogs, SettingsIO& io);

    /// Lists the folder tree's present folder again at once (mask "*.*"); provided by the
    /// folder listing. Empty: nothing is listed.
    std::function<void()> listFolderAgain;

    /// Copies the settings into the dialog and shows it modally; on OK copies the controls
    /// back, applies them, lists the folder again and saves the settings. Any other answer
    /// changes and writes nothing. Store failures throw SonabelError (after the settings and
    /// the window have taken the new values).
    void OPTIONSExecute();

private:
    TSettings& settings_;
    TOptForm& dialog_;
    Dialogs& dialogs_;
    SettingsIO& io_;
};
