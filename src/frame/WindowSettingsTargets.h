#pragma once
#include "frame/SettingsIO.h"

class ActionList;
class FileBrowser;
class TForm1;

// The main window as the settings reach it: its actions, the file browser's hot tracking and
// present folder, and the window's hints.
class WindowSettingsTargets final : public SettingsTargets {
public:
    WindowSettingsTargets(ActionList& actions, FileBrowser& browser, TForm1& window)
        : actions_(actions), browser_(browser), window_(window) {}

    QAction* action(const QString& name) override;
    void setHotTrack(bool on) override;
    void setShowHints(bool on) override;
    QString presentFolder() override;

private:
    ActionList& actions_;
    FileBrowser& browser_;
    TForm1& window_;
};
