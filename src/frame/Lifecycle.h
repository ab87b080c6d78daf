#pragma once
#include <QString>
#include <functional>

class Dialogs;
struct AppState;
struct TSettings;
struct MainWidgets;

// The life of the main window: the start-up steps, the first show, the close question and the
// saves on the way out. The steps owned by other subsystems are hooks, wired by the main
// window as those subsystems exist; an empty hook is a step that does not apply.
class Lifecycle {
public:
    struct Hooks {
        // FormCreate, in order
        std::function<void()> rebuildPlayListTree;  // step 4
        std::function<void()> showFirstPage;        // step 6
        std::function<void()> hookMinimizeRestore;  // step 8
        std::function<void()> loadSettings;         // step 9
        std::function<void()> applyOptions;         // step 10
        std::function<void()> showModeColours;      // step 11
        // FormShow
        std::function<void()> applyPlacement;       // every show (applied at the first)
        std::function<void()> setFolderToLastDir;   // first show only
        std::function<void()> showStartUpLists;     // first show only: what start-up read
                                                    // on worker threads is shown when in
        // FormCloseQuery / FormClose
        std::function<bool()> isPlaying;            // the close question: IsPlaying
        std::function<void()> savePlacement;        // when the close is allowed
        std::function<void()> savePlayListIfModified;
        std::function<void()> saveSettings;
        // Minimize1Click
        std::function<void()> minimize;
    };

    Lifecycle(AppState& state, TSettings& settings, Dialogs& dialogs, const MainWidgets& ui);

    Hooks hooks;

    /// Start-up steps; an error skips the remaining steps (the caller's guard shows it).
    /// `windowsDir` and `playListDir` are the folders steps 2 and 3 set.
    void FormCreate(const QString& windowsDir, const QString& playListDir);
    void FormShow();
    /// Asks before closing while playing; true when the close may go on.
    bool FormCloseQuery();
    /// The saves on the way out, each tried even when one before it failed. True when the window
    /// may close: every save succeeded, or the user, told what failed, chose to close anyway.
    bool FormClose();
    void Minimize1Click();

private:
    AppState& state_;
    TSettings& settings_;
    Dialogs& dialogs_;
    const MainWidgets& ui_;
};
