#include "frame/MainWindow.h"

#include "browser/FileBrowser.h"
#include "browser/FileListModel.h"
#include "browser/FileDrop.h"
#include "browser/FileOperations.h"
#include "browser/MediaFiles.h"
#include "browser/NavigationAids.h"
#include "core/ErrorGuard.h"
#include "desktop/DesktopCommands.h"
#include "desktop/HttpModule.h"
#include "desktop/Mpris.h"
#include "desktop/TrayIcon.h"
#include "frame/AppPaths.h"
#include "frame/AppWindows.h"
#include "frame/BrowserFolderView.h"
#include "frame/CommandLineRunner.h"
#include "frame/EditingWiring.h"
#include "frame/FileListRowPlayer.h"
#include "frame/MprisWindowControl.h"
#include "frame/MprisWiring.h"
#include "frame/OptionsCommand.h"
#include "frame/OptionsDialog.h"
#include "frame/PlayerViews.h"
#include "frame/PlayerWindowHost.h"
#include "frame/PlayerWiring.h"
#include "frame/SettingsIO.h"
#include "frame/ShortcutRouter.h"
#include "frame/WindowLayout.h"
#include "frame/WindowMenus.h"
#include "frame/WindowSettingsTargets.h"
#include "platform/Dialogs.h"
#include "platform/PlayerDevice.h"
#include "playback/PlayState.h"
#include "playback/Player.h"
#include "playback/ProgramTitle.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/Library.h"
#include "playlists/LibraryTransfer.h"
#include "playlists/PlayListCommands.h"
#include "playlists/PlayListDrop.h"
#include "playlists/PlayListEditing.h"
#include "playlists/PlayListFile.h"
#include "playlists/PlayListLoading.h"
#include "resources/ImageLists.h"
#include "widgets/DirTree.h"
#include "widgets/SeekSlider.h"
#include "widgets/VideoSurface.h"
#include "widgets/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDBusConnection>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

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
    WindowLayout layout(*this, ui, actions);
    WindowMenus menus(*this, ui, actions);
    layout.build();
    menus.buildMenus();
    menus.buildToolBars();
    menus.buildPopups();
    layout.buildTabChain();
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

// The command gate: what a user's command acts on is complete before it runs.
bool MainWindow::run(ActsOn acts, const std::function<void()>& command) {
    bool ran = false;
    guarded([&] {
        // The list first: a failed save of the list switched from stops the command there.
        const bool replaced = settlesPlayList(acts) && library && library->SettlePendingChange();
        if (settlesFileList(acts) && fileBrowser) fileBrowser->completeListing();
        if (replaced && acts == ActsOn::PlayListSelection) return;
        command();
        ran = true;
    });
    return ran;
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

// Start-up's step 4: the library tree and the root's play list.
void MainWindow::rebuildPlayListTree() {
    // No install ships the library root here; without it the root's play list could not
    // be saved, and a modified list would keep the window from closing.
    QDir().mkpath(state.PlayListDir);
    // A root play list that cannot be read is reported and start-up goes on; the empty
    // list stays bound to that file, whose saves are then refused with a message naming it.
    // A large library or root play list is read on worker threads and shown once the
    // window is up.
    if (!guarded([this] { library->StartPlayListTree(); }) && state.PlayListFile.isEmpty())
        state.PlayListFile = PlayListFileOfFolder(state.PlayListDir);
}

// Start-up's step 8: the application's minimise and restore go to the tray.
void MainWindow::hookMinimizeRestore() {
    connect(this, &MainWindow::applicationMinimized, this,
            [this] { guarded([this] { desktop->tray.MinimizeToTray(); }); });
    connect(this, &MainWindow::applicationRestored, this,
            [this] { guarded([this] { desktop->tray.RestoreFromTray(); }); });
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

// The play list's save on the way out.
void MainWindow::savePlayListForClose() {
    // Closing waits a moment for lengths still being measured; the rest are saved as 0.
    currentPlayList->lengths().finishWithin(ClosingWaitForLengthsMs);
    currentPlayList->SavePlayListIfModified();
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

// The file browser: folder tree, file list, folder box, bookmarks and the pane switch.
void MainWindow::wireBrowser() {
    // The tree shows the disc the player plays from.
    if (services.mplayer && !services.mplayer->cdSource().isEmpty())
        ui.dirtree1->setCdSource(services.mplayer->cdSource());
    fileList = std::make_unique<FileListModel>();
    fileBrowser = std::make_unique<FileBrowser>(
        FileBrowser::Widgets{ui.dirtree1, ui.cbDir, ui.ListView1, ui.pnTotal, ui.pnCurrent,
                             actions.get("OPEN"), actions.get("PRINT"), &FolderTimer},
        *fileList, settings);
    navigation = std::make_unique<NavigationAids>(*ui.dirtree1, *ui.cbDir, *ui.LEFT_PANEL,
                                                  *actions.get("VISIBLE_FILE"));

    actions.bind("ADDBOOK", [this] { navigation->ADDBOOKExecute(); });
    actions.bind("VISIBLE_FILE", [this] { navigation->VISIBLE_FILEExecute(); });
    actions.bind("Rereadtree1", [this] { fileBrowser->Rereadtree1Click(); });
    connect(ui.SpeedButton1, &QToolButton::clicked, this,
            [this] { guarded([this] { navigation->VISIBLE_FILEExecute(); }); });
}

// The settings: reading, applying and saving them, and the window's placement.
void MainWindow::wireSettings() {
    settingsTargets = std::make_unique<WindowSettingsTargets>(actions, *fileBrowser, *this);
    settingsIO = std::make_unique<SettingsIO>(
        settings, SettingsControls{this, ui.LEFT_PANEL, ui.cbDir, &FolderTimer, &IntroTimer},
        *settingsTargets);
    placement = std::make_unique<WindowPlacement>(this, "TForm1", QSize(658, 489));
}

// The current play list: the PlayList view's model and marks, the title box and the total.
void MainWindow::wirePlayList() {
    // The player, made from its model, is attached in wirePlayer.
    currentPlayList = std::make_unique<CurrentPlayList>(state, ui.PlayList, ui.edPlayTitle,
                                                        ui.pnTotalPlayTime);
    QList<QIcon> marks;
    for (int i = ImageOrdinary; i <= ImageNotFound; ++i) marks << ImageLists::smallImage(i);
    currentPlayList->model().setImages(marks);
    QHeaderView* columns = ui.PlayList->header();
    columns->setStretchLastSection(false);
    columns->resizeSection(PlayListModel::ColumnDescription, 250);
    columns->resizeSection(PlayListModel::ColumnTime, 60);
}

// The desktop integration: tray, sound tools, web site, About box and update check.
void MainWindow::wireDesktop() {
    TrayIcon* icon = services.tray;
    if (!icon) {
        ownTray = std::make_unique<QtTrayIcon>(ImageLists::appIcon());
        icon = ownTray.get();
    }
    desktop = std::make_unique<DesktopCommands>(
        services.dialogs, services.shell, *icon, *this, settings,
        services.httpGet ? services.httpGet : HttpModuleGet());
    desktop->tray.setMenu(ui.TrayPopupMenu, actions.get("Restore1"));

    actions.bind("Restore1", [this] { desktop->tray.Restore1Click(); });
    actions.bind("VOLUME", [this] { desktop->VOLUMEExecute(); });
    actions.bind("MULTIMEDIA", [this] { desktop->MULTIMEDIAExecute(); });
    actions.bind("WebSite", [this] { desktop->WebSiteExecute(); });
    actions.bind("About", [this] { desktop->AboutExecute(); });
    actions.bind("CheckForUpdate", [this] { desktop->Checkforupdate1Click(); });
}

// The player, made from the current play list's model; its views; what drives it.
void MainWindow::wirePlayer() {
    programTitle = std::make_unique<ProgramTitle>();
    connect(programTitle.get(), &ProgramTitle::changed, this, &QWidget::setWindowTitle);
    // The tray icon's hint is the other half of the program title.
    connect(programTitle.get(), &ProgramTitle::changed, &desktop->tray, &Tray::setHint);
    playerHost = std::make_unique<PlayerWindowHost>(actions, ui.PlayList);
    const Player::Timers timers{PauseTimer, MPlayerTimer, IntroTimer};
    player = std::make_unique<Player>(
        state, settings, services.dialogs, services.mplayer, currentPlayList->model(),
        ui.PlayList->selectionModel(), timers, *programTitle, *playerHost);
    playerViews = std::make_unique<PlayerViews>(*player, ui, actions);
    currentPlayList->attach(*player);
    PlayerWiring(*this, services.dialogs, actions, *player, *ui.Slider);
}

// The play-list editing, the loading (whose drops the library uses too) and the library tree.
void MainWindow::wireLibrary() {
    playListEditing = std::make_unique<PlayListEditing>(state, *currentPlayList, ui.PlayList);
    // The loading fills the list from the file list; the library's drops use it too.
    playListLoading = std::make_unique<PlayListLoading>(
        state, settings, services.dialogs, *currentPlayList, *player, ui.PlayList,
        ui.pnTotalPlayTime, *fileList, ui.ListView1, services.slave);
    library = std::make_unique<Library>(
        state, services.dialogs, services.shell, *this, *currentPlayList, *player,
        Library::Widgets{ui.TreeView1, ui.PlayTreePopup, actions.get("AddItem1")});
    libraryTransfer = std::make_unique<LibraryTransfer>(
        state, *this, *library, *currentPlayList, *playListEditing, *playListLoading,
        LibraryTransfer::Widgets{ui.TreeView1, ui.PlayList, ui.ListView1});

    for (const char* name : {"ADDITEM", "AddItem1"})
        actions.bind(name, [this] { library->ADDITEMExecute(); });
    for (const char* name : {"ADDSUBITEM", "AddSubitem1"})
        actions.bind(name, [this] { library->ADDSUBITEMExecute(); });
    actions.bind("Deleteitem2", [this] { library->Deleteitem2Click(); });
    actions.bind("Rereadplaylisttree1", [this] { library->Rereadplalisttree1Click(); });
    actions.bind("Deleteitem1", [this] { playListEditing->Deleteitem1Click(); });
}

// The file operations (the browser's commands, drops onto the folder tree, the Confirm
// dialog) and the play-list editing commands.
void MainWindow::wireEditing() {
    sourceFolderView = std::make_unique<BrowserFolderView>(*ui.dirtree1, *fileBrowser, *ui.PageControl1);
    playListCommands = std::make_unique<PlayListCommands>(
        state, settings, services.dialogs, *this, *currentPlayList, *playListEditing,
        *sourceFolderView,
        PlayListCommands::Widgets{ui.PlayList, ui.PopupMenu1, actions.get("Edititem1"),
                                  actions.get("Deleteitem1"), actions.get("Deletesourcefile1")});
    playListDrop = std::make_unique<PlayListDrop>(*this, *currentPlayList, *playListEditing,
                                                  *playListLoading,
                                                  PlayListDrop::Widgets{ui.PlayList, ui.ListView1});

    rowPlayer = std::make_unique<FileListRowPlayer>(*playListLoading);
    fileOperations = std::make_unique<FileOperations>(
        FileOperations::Widgets{ui.dirtree1, ui.ListView1}, *fileList,
        services.dialogs, services.shell, settings, *fileBrowser, *rowPlayer);
    fileDrop = std::make_unique<FileDrop>(FileDrop::Widgets{ui.dirtree1, ui.ListView1}, *fileList,
                                          services.dialogs, *fileBrowser);
    EditingWiring({*this, services.dialogs, *this, actions, *playListLoading, *playListCommands,
                   *fileOperations, *fileDrop, *fileList, *ui.ListView1, *ui.dirtree1});
}

// The media-player interface on the session bus (MPRIS2): media keys, the desktop's sound menu
// and tools such as playerctl drive the same actions and handlers as the keys. Without a
// session bus nothing is put on it and nothing is said.
void MainWindow::wireMpris() {
    mprisControl = std::make_unique<MprisWindowControl>(MprisWindowControl::Parts{
        *this, actions, *this, services.dialogs, *player, services.mplayer, *currentPlayList,
        *playListLoading, settings});
    mpris = std::make_unique<Mpris>(*mprisControl);
    if (!mpris->attach(services.bus ? *services.bus : QDBusConnection::sessionBus())) return;
    MprisWiring(*mpris, *player, currentPlayList->model(), *actions.get("PLAY"), *ui.Slider);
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

void MainWindow::attachOptions(AppWindows& windows) {
    options = std::make_unique<OptionsCommand>(settings, *windows.OptForm, services.dialogs,
                                               *settingsIO);
    connect(options.get(), &OptionsCommand::listFolderAgain, fileBrowser.get(),
            &FileBrowser::FolderTimerTimer);
    actions.bind("OPTIONS", [this] { options->OPTIONSExecute(); });
}

void MainWindow::attachDesktopWindows(AppWindows& windows) {
    desktop->attachDialogs(*windows.AboutForm, *windows.Form3);
}

void MainWindow::attachEditingWindows(AppWindows& windows) {
    fileDrop->setConfirmDialog(windows.Form2.get());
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

void MainWindow::runCommandLine(const QStringList& arguments, bool raise, const QString& activationToken) {
    CommandLineRunner(*this, *playListLoading, *mpris, actions).run(arguments, raise, activationToken);
}

bool MainWindow::runLaterLaunch(const QStringList& arguments, const QString& activationToken) {
    // A later launch's arguments wait while a question is open: the command that asks it must
    // not find its play list changed underneath when the answer comes. Once the window closed,
    // its list is saved: the launch, never answered, opens its files itself.
    if (closed_ || QApplication::activeModalWidget()) return false;
    runCommandLine(arguments, true, activationToken);
    return true;
}

// Files and folders from a file manager dropped onto the window outside the play list.
void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (PlayListDrop::fromOutside(e)) e->acceptProposedAction();
    else QMainWindow::dragEnterEvent(e);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* e) {
    if (PlayListDrop::fromOutside(e)) e->acceptProposedAction();
    else QMainWindow::dragMoveEvent(e);
}

void MainWindow::dropEvent(QDropEvent* e) {
    if (!PlayListDrop::fromOutside(e)) {
        QMainWindow::dropEvent(e);
        return;
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
    const QStringList paths = LocalPathsOf(e->mimeData()->urls());
    run(ActsOn::PlayList, [&] { playListLoading->AddFilesAt(MediaFilesOf(paths), -1, false); });
}
