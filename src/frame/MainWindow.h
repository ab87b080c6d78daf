#pragma once
#include "core/AppState.h"
#include "core/CommandGate.h"
#include "core/UserSettings.h"
#include "desktop/HttpGetResult.h"
#include "frame/ActionList.h"
#include "frame/Lifecycle.h"
#include "frame/MainWidgets.h"
#include "platform/Timer.h"
#include "system/SessionInstance.h"

#include <QMainWindow>
#include <memory>

class CurrentPlayList;
class Dialogs;
class Library;
class LibraryTransfer;
class PlayListEditing;
class Shell;
class PlayerDevice;
class TrayIcon;
class DesktopCommands;
class OptionsCommand;
class SettingsIO;
class WindowSettingsTargets;
class WindowPlacement;
struct AppWindows;
class Player;
class PlayerWindowHost;
class BrowserFolderView;
class PlayerViews;
class ProgramTitle;
class FileListModel;
class FileBrowser;
class NavigationAids;
class FileDrop;
class FileOperations;
class FileListRowPlayer;
class PlayListLoading;
class PlayListCommands;
class PlayListDrop;
class Mpris;
class MprisWindowControl;
class QDBusConnection;

// What the main window is given from outside: the services that tests replace.
struct AppServices {
    Dialogs& dialogs;
    Shell& shell;
    PlayerDevice* mplayer = nullptr;   // plays the entry that is playing now
    PlayerDevice* slave = nullptr;     // measures lengths
    QString programDir;                // folder of the program file, ending with "/"
    TrayIcon* tray = nullptr;          // the notification-area icon; null: the real one
    const QDBusConnection* bus = nullptr;  // where the media-player interface goes; null: the session bus
    HttpGetFunction httpGet = {};      // the update check's GET; empty: the network module's
};

// The main window Form1: has its layout, menus and tool bars built (WindowLayout, WindowMenus),
// creates the subsystems' controllers in their order and has them joined (PlayerWiring,
// EditingWiring, MprisWiring). It owns every control and the process-wide state, and is the
// command gate every user's command passes through.
class MainWindow : public QMainWindow, public CommandGate, public LaunchReceiver {
    Q_OBJECT
public:
    explicit MainWindow(AppServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Connects the handlers that need the other four windows; called once they exist.
    void attachWindows(AppWindows& windows);

    /// The main window shows hints (tool tips and status tips) only while this is on.
    void setHintsShown(bool on) { hintsShown_ = on; }
    bool hintsShown() const { return hintsShown_; }

    /// The completion notice of MPlayer: nothing is done with it.
    void MPlayerNotify() {}

    /// Acts on a command line (options by their long names, then absolute paths, as
    /// handOverArguments makes it): adds the media files, plays the first unless enqueued,
    /// runs the control options; with `raise` the window comes forward (from the tray too),
    /// with the desktop's `activationToken` of that launch when there is one.
    void runCommandLine(const QStringList& arguments, bool raise, const QString& activationToken = {});
    /// A later launch's command line, run when no question is open; false when it cannot run
    /// now (a question is open, or the window has closed, its list saved without it).
    bool runLaterLaunch(const QStringList& arguments, const QString& activationToken) override;

    /// The command gate: completes the library's pending switch and reads for a command on the
    /// play list, the folder listing for one on the file list, then runs it.
    bool run(ActsOn acts, const std::function<void()>& command) override;

signals:
    /// The application was minimised / restored (by any means).
    void applicationMinimized();
    void applicationRestored();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Files and folders from a file manager dropped anywhere but on the play list: appended.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // The window's parts are its own; tests, and the benchmarks that run the real window,
    // read and drive them through tests/support/MainWindowHarness alone, while the program's
    // code keeps to the public calls.
    friend struct MainWindowHarness;

    AppServices services;
    AppState state;
    UserSettings settings;
    MainWidgets ui;
    ActionList actions;
    Timer FolderTimer{300};
    Timer PauseTimer{500};
    Timer MPlayerTimer{500};
    Timer IntroTimer{20000};
    Lifecycle lifecycle;
    std::unique_ptr<PlayListEditing> playListEditing;  // commands that edit it
    std::unique_ptr<Library> library;                  // the play-list library tree
    std::unique_ptr<LibraryTransfer> libraryTransfer;  // drops onto the library tree
    std::unique_ptr<WindowSettingsTargets> settingsTargets;  // what the settings reach here
    std::unique_ptr<SettingsIO> settingsIO;      // LoadSettings, SaveSettings, ApplyOptions
    std::unique_ptr<WindowPlacement> placement;  // section "TForm1"
    std::unique_ptr<OptionsCommand> options;     // OPTIONS, once OptForm exists
    std::unique_ptr<CurrentPlayList> currentPlayList;  // the PlayList view, its title and total
    std::unique_ptr<TrayIcon> ownTray;        // the real icon, when the services bring none
    std::unique_ptr<DesktopCommands> desktop; // tray, sound tools, web site, About, update

    // The player; it plays from currentPlayList's model.
    std::unique_ptr<ProgramTitle> programTitle;  // the window title and the tray hint
    std::unique_ptr<PlayerWindowHost> playerHost;  // LOAD and the play list's view, for it
    std::unique_ptr<Player> player;
    std::unique_ptr<PlayerViews> playerViews;    // the status panel, slider and pages show it
    // The file browser: the file list's rows, the listing, the folder box and bookmarks.
    std::unique_ptr<FileListModel> fileList;
    std::unique_ptr<FileBrowser> fileBrowser;
    std::unique_ptr<NavigationAids> navigation;
    std::unique_ptr<MprisWindowControl> mprisControl;  // what the bus's requests do here
    std::unique_ptr<Mpris> mpris;  // media keys and the desktop's sound menu (MPRIS2)

    // File operations and play-list editing (created after the player and the library; the
    // loading before the library, whose drops use it).
    std::unique_ptr<FileListRowPlayer> rowPlayer;  // the double-click's media row, played
    std::unique_ptr<FileOperations> fileOperations;
    std::unique_ptr<FileDrop> fileDrop;  // drops onto the folder tree
    std::unique_ptr<PlayListLoading> playListLoading;
    std::unique_ptr<BrowserFolderView> sourceFolderView;  // "Go to source file" shows it
    std::unique_ptr<PlayListCommands> playListCommands;
    std::unique_ptr<PlayListDrop> playListDrop;  // drops onto the play list

    // The window's life, each step a direct call in its order.
    /// Start-up: the folders, the library, the start state, the settings read and applied;
    /// an error skips the remaining steps (the caller's guard shows it).
    void FormCreate();
    /// Every show: the placement; the first show also what start-up read and the last folder.
    void FormShow();
    /// The close question while playing; true when the close may go on (the placement saved).
    bool FormCloseQuery();
    /// The saves on the way out; true when the window may close.
    bool FormClose();

    void wireLifecycle();
    void rebuildPlayListTree();
    void hookMinimizeRestore();
    void savePlayListForClose();
    void wireControllers();
    void wireLibrary();
    void wireSettings();
    void wirePlayList();
    void attachOptions(AppWindows& windows);
    void wireDesktop();
    void attachDesktopWindows(AppWindows& windows);
    void wirePlayer();
    void wireBrowser();
    void wireEditing();
    void attachEditingWindows(AppWindows& windows);
    void wireMpris();
    bool guarded(const std::function<void()>& handler);

    bool hintsShown_ = true;
    bool wasMinimized_ = false;
    bool closed_ = false;  // the close was allowed: the saves on the way out are done
};
