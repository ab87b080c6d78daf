#pragma once
#include "core/TSettings.h"

#include <QString>

class QAction;
class QComboBox;
class QWidget;
class SettingsStore;
class Timer;

// The controls of the main window the settings are read into, written from and applied to.
// A control left null is skipped.
struct SettingsControls {
    QWidget* mainWindow = nullptr;   // its caption becomes "Sonabel" without the title option
    QWidget* leftPanel = nullptr;    // LEFT_PANEL: its visibility is "FileListVisible"
    QComboBox* bookmarks = nullptr;  // cbDir: its items are "Bookmarks"
    Timer* folderTimer = nullptr;    // FolderTimer: FolderTime x 100 ms
    Timer* introTimer = nullptr;     // IntroTimer: IntroLen x 1000 ms
};

// What the settings reach beyond those controls; the main window's side implements it
// (frame/WindowSettingsTargets).
class SettingsTargets {
public:
    virtual ~SettingsTargets() = default;
    /// The action of that name (INTRO, LOOP, SHUFFLE, REVERSE, TIMEREM, VISIBLE_FILE), or null.
    virtual QAction* action(const QString& name) = 0;
    /// Hot tracking of the folder tree and the file list.
    virtual void setHotTrack(bool on) = 0;
    /// Whether the main window shows hints.
    virtual void setShowHints(bool on) = 0;
    /// The folder tree's present folder, written as LastDir; "?" (no folder) keeps LastDir.
    virtual QString presentFolder() = 0;
};

// LoadSettings, SaveSettings and ApplyOptions: moving the settings between the store, the
// `TSettings` record and the main window. Each opens the store afresh; store failures are
// SonabelError and skip the rest of the operation (fields set before the failure keep their
// new values).
class SettingsIO {
public:
    /// `storeFile` empty: the program's own store.
    SettingsIO(TSettings& settings, const SettingsControls& controls, SettingsTargets& targets,
               QString storeFile = {});

    /// Reads "Main" into the record (integers out of range are clamped into it), the file-list
    /// pane's visibility and the folder box's items.
    void LoadSettings();
    /// Writes the record, the pane's visibility, the present folder (or, while the tree holds
    /// none, the stored one) and the folder box's items.
    void SaveSettings();
    /// Makes the main window reflect the record.
    void ApplyOptions();

    TSettings& settings() { return settings_; }

private:
    QAction* action(const char* name) const;

    TSettings& settings_;
    SettingsControls controls_;
    SettingsTargets& targets_;
    QString storeFile_;
};
