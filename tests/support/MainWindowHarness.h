#pragma once
#include "frame/AppWindows.h"
#include "support/FakeTrayIcon.h"
#include "support/RecordingShell.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QDBusConnection>
#include <QTest>
#include <memory>

// The real main window with its four dialogs, built as the program builds them, but with
// scripted dialogs, a recording shell, a fake tray icon and the test process's temporary home.
// Construct it inside a test; `devices` may be left null. The media-player interface goes on
// `bus` when one is given (the test process has no session bus).
//
// The window keeps its parts private; this harness is its one friend, so every test and
// benchmark reaches them here, by the accessors below.
struct MainWindowHarness {
    explicit MainWindowHarness(PlayerDevice* mplayer = nullptr, PlayerDevice* slave = nullptr,
                               const QDBusConnection* bus = nullptr);
    /// The window with services of the caller's own (the benchmarks' quiet ones); the
    /// harness's scripted dialogs, shell and tray are then not the window's.
    explicit MainWindowHarness(AppServices services);
    ~MainWindowHarness();

    /// The window itself, as a QMainWindow and as the program's outside calls see it.
    MainWindow& form() { return *windows->Form1; }
    MainWindow& window() { return form(); }

    // The window's parts.
    AppServices& services() { return form().services; }
    AppState& state() { return form().state; }
    UserSettings& settings() { return form().settings; }
    MainWidgets& ui() { return form().ui; }
    ActionList& actions() { return form().actions; }
    Lifecycle& lifecycle() { return form().lifecycle; }
    Timer& folderTimer() { return form().FolderTimer; }
    Timer& pauseTimer() { return form().PauseTimer; }
    Timer& mplayerTimer() { return form().MPlayerTimer; }
    Timer& introTimer() { return form().IntroTimer; }
    // Its controllers, as the window holds them (null where the window has made none).
    Library* library() { return form().library.get(); }
    LibraryTransfer* libraryTransfer() { return form().libraryTransfer.get(); }
    SettingsIO* settingsIO() { return form().settingsIO.get(); }
    OptionsCommand* options() { return form().options.get(); }
    CurrentPlayList* currentPlayList() { return form().currentPlayList.get(); }
    DesktopCommands* desktop() { return form().desktop.get(); }
    Player* player() { return form().player.get(); }
    FileListModel* fileList() { return form().fileList.get(); }
    FileBrowser* fileBrowser() { return form().fileBrowser.get(); }
    Mpris* mpris() { return form().mpris.get(); }
    FileOperations* fileOperations() { return form().fileOperations.get(); }
    FileDrop* fileDrop() { return form().fileDrop.get(); }
    PlayListLoading* playListLoading() { return form().playListLoading.get(); }
    PlayListCommands* playListCommands() { return form().playListCommands.get(); }
    PlayListDrop* playListDrop() { return form().playListDrop.get(); }

    QAction* action(const char* name) { return form().actions.get(QString::fromLatin1(name)); }
    template <class W>
    W* find(const char* objectName) {
        return form().findChild<W*>(QString::fromLatin1(objectName));
    }
    /// Shows the window and waits until it is exposed, as the program's first show does.
    void show();
    /// Presses a key on `target` (the window when null), as a user would.
    void press(QKeySequence key, QWidget* target = nullptr);
    /// Makes the current play list one entry of a file written for it and plays it with PLAY,
    /// as a user would; the harness must have a device (a ScriptedDevice plays anything).
    void playAnEntry();

    ScriptedDialogs dialogs;
    RecordingShell shell;
    FakeTrayIcon tray;
    std::unique_ptr<AppWindows> windows;
};
