#pragma once
#include "core/TSettings.h"

#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QWidget;
class SettingsStore;
class Timer;

// What of the main window the settings are read into, written from and applied to.
// Every member may be left empty; what is missing is skipped.
struct SettingsTargets {
    QWidget* mainWindow = nullptr;   // its caption becomes "Sonabel" without the title option
    QWidget* leftPanel = nullptr;    // LEFT_PANEL: its visibility is "FileListVisible"
    QComboBox* bookmarks = nullptr;  // cbDir: its items are "Bookmarks"
    Timer* folderTimer = nullptr;    // FolderTimer: FolderTime x 100 ms
    Timer* introTimer = nullptr;     // IntroTimer: IntroLen x 1000 ms
    /// The action of that name (INTRO, LOOP, SHUFFLE, REVERSE, TIMEREM, VISIBLE_FILE), or null.
    std::function<QAction*(const QString&)> action;
    /// Hot tracking of the folder tree and the file list.
    std::function<void(bool)> setHotTrack;
    /// Whether the main window shows hints.
    std::function<void(bool)> setShowHints;
    /// The folder tree's present folder, written as LastDir; "?" (no folder) keeps LastDir.
    std::function<QString()> presentFolder;
};

// LoadSettings, SaveSettings and ApplyOptions: moving the settings between the store, the
// `TSettings` record and the main window. Each opens the store afresh; store failures are
// SonabelError and skip the rest of the operation (fields set before the failure keep their
// new values).
class SettingsIO {
public:
    /// `storeFile` empty: the program's own store.
    SettingsIO(TSettings& settings, SettingsTargets targets, QString storeFile = {});

    /// Reads "Main" into the record (integers out of range are clamped into it), the file-list
    /// pane's visibility and the folder box's items.
    void LoadSettings();
    /// Writes the record, the pane's visibility, the present folder (or, while the tree holds
    /// none, the stored one) and the folder box's items.
    void SaveSettings();
    /// Makes the main window reflect the record.
    void ApplyOptions();

    TSettings& settings() { return settings_; }
    SettingsTargets& targets() { return targets_; }

private:
    QAction* action(const char* name) const;

    TSettings& settings_;
    SettingsTargets targets_;
    QString storeFile_;
};
