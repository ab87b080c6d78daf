#pragma once
#include <QObject>

class Dialogs;
class SettingsIO;
class TOptForm;
struct TSettings;

// The Options command (action OPTIONS): runs the Options dialog over the settings.
class OptionsCommand : public QObject {
    Q_OBJECT
public:
    OptionsCommand(TSettings& settings, TOptForm& dialog, Dialogs& dialogs, SettingsIO& io,
                   QObject* parent = nullptr);

    /// Copies the settings into the dialog and shows it modally; on OK copies the controls
    /// back, applies them, lists the folder again and saves the settings. Any other answer
    /// changes and writes nothing. Store failures throw SonabelError (after the settings and
    /// the window have taken the new values).
    void OPTIONSExecute();

signals:
    /// The options were applied: the folder tree's present folder is to be listed again at
    /// once (mask "*.*"), before the settings are saved.
    void listFolderAgain();

private:
    TSettings& settings_;
    TOptForm& dialog_;
    Dialogs& dialogs_;
    SettingsIO& io_;
};
