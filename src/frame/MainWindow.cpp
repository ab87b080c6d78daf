#include "frame/MainWindow.h"

#include "browser/FileBrowser.h"
#include "browser/FileListModel.h"
#include "browser/FileDrop.h"
#include "browser/FileOperations.h"
#include "browser/NavigationAids.h"
#include "core/ErrorGuard.h"
#include "desktop/DesktopCommands.h"
#include "desktop/Mpris.h"
#include "desktop/TrayIcon.h"
#include "frame/AppPaths.h"
#include "frame/AppWindows.h"
#include "frame/BrowserFolderView.h"
#include "frame/FileListRowPlayer.h"
#include "frame/MprisWindowControl.h"
#include "frame/OptionsCommand.h"
#include "frame/PlayerViews.h"
#include "frame/PlayerWindowHost.h"
#include "frame/SettingsIO.h"
#include "frame/ShortcutRouter.h"
#include "frame/WindowSettingsTargets.h"
#include "platform/Dialogs.h"
#include "widgets/DirTree.h"
#include "platform/PlayerDevice.h"
#include "widgets/VideoSurface.h"
#include "widgets/WindowPlacement.h"
#include "playback/PlayState.h"
#include "playback/Player.h"
#include "playback/ProgramTitle.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/Library.h"
#include "playlists/LibraryTransfer.h"
#include "playlists/PlayListCommands.h"
#include "playlists/PlayListDrop.h"
#include "playlists/PlayListEditing.h"
#include "playlists/PlayListLoading.h"
#include "resources/ImageLists.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

MainWindow::MainWindow(AppServices s, QWidget* parent)
    : QMainWindow(parent),
      services(s),
      actions(this, *this),
      lifecycle(state, settings, s.dialogs) {
    setObjectName("Form1");
    setWindowTitle("Sonabel");
    setWindowIcon(ImageLists::appIcon());
    setMinimumSize(400, 400);
    setAcceptDrops(true);  // files from a file manager (dropEvent)
    resize(658, 489);
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    for (QAction* a : actions.actions()) addAction(a);
    buildLayout();
    buildMenus();
    buildToolBars();
    buildPopups();
    buildTabChain();
    new ShortcutRouter(this, state);
    qApp->installEventFilter(this);
    wireLifecycle();
    wireControllers();

    guarded([this] { FormCreate(); });
}

MainWindow::~MainWindow() = default;

bool MainWindow::guarded(const std::function<void()>& handler) {
    return runGuarded(services.dialogs, handler);
}

void MainWindow::wireLifecycle() {
    actions.bind("QUIT", [this] { close(); });
    actions.bind("Minimize1", [this] { showMinimized(); });
    // "Find..." has a handler that does nothing, and starts disabled; nothing enables it.
    actions.bind("FIND", [] {});
    actions.get("FIND")->setEnabled(false);
}

void MainWindow::FormCreate() {
    // Step 1, the pointing-hand cursor, is Qt's own Qt::PointingHandCursor.
    state.WindowsDir = AppPaths::windowsDir();
    state.PlayListDir = AppPaths::playListDir(services.programDir);
    rebuildPlayListTree();
    // The player starts stopped, with no entry, kind or length (its own initial state).
    ui.stMode->setText(PlayStateName(PlayState::Stopped));
    ui.PageControl1->setCurrentIndex(0);
    hookMinimizeRestore();
    settingsIO->LoadSettings();
    settingsIO->ApplyOptions();
    // Right after the settings were read: the modes are shown, and with Shuffle on the list
    // start-up showed before them is shuffled.
    player->SettingsRead();
}

void MainWindow::FormShow() {
    placement->restore();
    if (!lifecycle.firstShow()) return;
    // First: posts only, and must come even when the folder below cannot be shown. What
    // start-up read on worker threads is shown when in.
    library->StartUpShown();
    ui.dirtree1->setDirectory(settings.LastDir);
}

bool MainWindow::FormCloseQuery() {
    if (!lifecycle.closeAllowed(player->isPlaying())) return false;
    placement->save();
    return true;
}

bool MainWindow::FormClose() {
    // The store's messages of a failed settings save name the settings file themselves.
    return lifecycle.savedForClose(
        {[this] { savePlayListForClose(); }, [this] { settingsIO->SaveSettings(); }});
}

void MainWindow::wireControllers() {
    // The subsystems' controllers are created and connected here.
    wireBrowser();
    if (services.mplayer) {
        connect(services.mplayer, &PlayerDevice::notify, this, &MainWindow::MPlayerNotify);
        static_cast<VideoSurface*>(ui.pnVIDEO)->follow(*services.mplayer);
    }
    wireSettings();
    wirePlayList();
    wireDesktop();
    wirePlayer();
    wireLibrary();  // after the current play list, the browser and the player exist
    wireEditing();  // after the browser, the player and the library
    wireMpris();    // after the player and the play list's loading
}

void MainWindow::attachWindows(AppWindows& windows) {
    attachOptions(windows);
    attachDesktopWindows(windows);
    attachEditingWindows(windows);
    actions.disableUnbound();
    // Ties the plain "Delete folder" button of the library tool bar to its menu item.
    QAction* deleteFolder = actions.get("Deleteitem2");
    ui.DeleteFolderButton->setEnabled(deleteFolder->isEnabled());
    connect(deleteFolder, &QAction::changed, ui.DeleteFolderButton,
            [this, deleteFolder] { ui.DeleteFolderButton->setEnabled(deleteFolder->isEnabled()); });
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!e->spontaneous()) guarded([this] { FormShow(); });
}

void MainWindow::closeEvent(QCloseEvent* e) {
    bool allowed = false;
    const bool ok = guarded([&] {
        allowed = FormCloseQuery() && FormClose();
    });
    if (ok && allowed) {
        closed_ = true;
        e->accept();
        QApplication::quit();
    } else {
        e->ignore();
    }
}

void MainWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    const bool minimized = isMinimized();
    if (minimized == wasMinimized_) return;
    wasMinimized_ = minimized;
    // The application's minimise and restore events; the desktop subsystem handles them.
    emit minimized ? applicationMinimized() : applicationRestored();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    if (!hintsShown_ && (e->type() == QEvent::ToolTip || e->type() == QEvent::StatusTip)) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) return true;
    }
    return QMainWindow::eventFilter(watched, e);
}
