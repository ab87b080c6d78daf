/*
 * Builds the main window and turns its Qt events into lifecycle and desktop events. The
 * constructor makes the widgets first, then the controllers that point at them, and runs
 * FormCreate last; attachWindows finishes the wiring once the other windows exist. The controllers
 * are members that the wiring methods share, so a method may use only what an earlier one has
 * created. Show and close requests go to the lifecycle object through guarded, while minimise and
 * restore leave as signals.
 */
#include "frame/TForm1.h"

#include "browser/FileBrowser.h"
#include "browser/FileListModel.h"
#include "browser/FileOperations.h"
#include "browser/NavigationAids.h"
#include "core/ErrorGuard.h"
#include "desktop/DesktopCommands.h"
#include "desktop/Mpris.h"
#include "desktop/TrayIcon.h"
#include "frame/AppPaths.h"
#include "frame/AppWindows.h"
#include "frame/BrowserFolderView.h"
#include "frame/OptionsCommand.h"
#include "frame/PlayerViews.h"
#include "frame/PlayerWindowHost.h"
#include "frame/SettingsIO.h"
#include "frame/ShortcutRouter.h"
#include "platform/Dialogs.h"
#include "platform/PlayerDevice.h"
#include "widgets/VideoSurface.h"
#include "widgets/WindowPlacement.h"
#include "playback/Player.h"
#include "playback/ProgramTitle.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/Library.h"
#include "playlists/PlayListCommands.h"
#include "playlists/PlayListEditing.h"
#include "playlists/PlayListLoading.h"
#include "resources/ImageLists.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

TForm1::TForm1(AppServices s, QWidget* parent)
    : QMainWindow(parent),
      services(s),
      actions(this, *this),
      lifecycle(state, settings, s.dialogs, ui) {
    setObjectName("Form1");
    setWindowTitle("Sonabel");
    setWindowIcon(ImageLists::appIcon());
    setMinimumSize(400, 400);
    setAcceptDrops(true);  // files from a file manager (dropEvent)
    resize(658, 489);
    // Both centres are relative to a top-left corner, so their difference is the window's
    // position: a 1920x1040 area at 0,0 gives (959,519) - (328,244) = (631,275). Without a screen
    // the position is left alone.
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Adding the actions to the window lets their shortcuts work even when no visible menu or
    // button carries them.
    for (QAction* a : actions.actions()) addAction(a);
    buildLayout();
    buildMenus();
    buildToolBars();
    buildPopups();
    buildTabChain();
    new ShortcutRouter(this, state);
    // Installed on the application, so eventFilter sees other windows' events too and has to check
    // the window itself.
    qApp->installEventFilter(this);
    wireLifecycle();
    wireControllers();

    // Last, because FormCreate may use the hooks and controllers set up above.
    guarded([this] {
        lifecycle.FormCreate(AppPaths::windowsDir(), AppPaths::playListDir(services.programDir));
    });
}

TForm1::~TForm1() = default;

bool TForm1::guarded(const std::function<void()>& handler) {
    return runGuarded(services.dialogs, handler);
}

void TForm1::wireLifecycle() {
    auto& h = lifecycle.hooks;
    h.showFirstPage = [this] { ui.PageControl1->setCurrentIndex(0); };
    h.minimize = [this] { showMinimized(); };
    // Goes through close(), so quitting asks the same questions as the window's close button.
    actions.bind("QUIT", [this] { close(); });
    actions.bind("Minimize1", [this] { lifecycle.Minimize1Click(); });
    // "Find..." has a handler that does nothing, and starts disabled; nothing enables it.
    actions.bind("FIND", [] {});
    actions.get("FIND")->setEnabled(false);
}

void TForm1::wireControllers() {
    // The subsystems' controllers are created and connected here.
    wireBrowser();
    // The player device is optional, and each use of it has to allow for null. The cast relies on
    // WindowLayout creating pnVIDEO as a VideoSurface.
    if (services.mplayer) {
        connect(services.mplayer, &PlayerDevice::notify, this, &TForm1::MPlayerNotify);
        static_cast<VideoSurface*>(ui.pnVIDEO)->follow(*services.mplayer);
    }
    wireSettings();
    wirePlayList();
    wireDesktop();
    wirePlayer();
    wireLibrary();  // after the current play list, the browser and the player exist
    wireMpris();
    wireEditing();  // after the browser, the player and the library
}

// Call once, after construction. disableUnbound has to follow the attach calls, since OPTIONS is
// bound only in attachOptions and would otherwise be disabled.
void TForm1::attachWindows(AppWindows& windows) {
    attachOptions(windows);
    attachDesktopWindows(windows);
    attachEditingWindows(windows);
    actions.disableUnbound();
    // Ties the plain "Delete folder" button of the library tool bar to its menu item.
    QAction* deleteFolder = actions.get("Deleteitem2");
    ui.DeleteFolderButton->setEnabled(deleteFolder->isEnabled());
    // QAction::changed reports a change of any property, so the slot reads the enabled state
    // afresh.
    connect(deleteFolder, &QAction::changed, ui.DeleteFolderButton,
            [this, deleteFolder] { ui.DeleteFolderButton->setEnabled(deleteFolder->isEnabled()); });
}

void TForm1::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and must not run FormShow again.
    if (!e->spontaneous()) guarded([this] { lifecycle.FormShow(); });
}

void TForm1::closeEvent(QCloseEvent* e) {
    // Stays false if the handler fails part-way. FormClose runs only after FormCloseQuery has
    // agreed, and a refusal or a failure keeps the window open.
    bool allowed = false;
    const bool ok = guarded([&] {
        allowed = lifecycle.FormCloseQuery() && lifecycle.FormClose();
    });
    if (ok && allowed) {
        closed_ = true;
        e->accept();
        QApplication::quit();
    } else {
        e->ignore();
    }
}

void TForm1::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    const bool minimized = isMinimized();
    // Maximising also changes the window state; there both values are false and nothing is
    // emitted.
    if (minimized == wasMinimized_) return;
    // Stored before the signal, so a slot that changes the window state again is compared with the
    // current value.
    wasMinimized_ = minimized;
    // The application's minimise and restore events; the desktop subsystem handles them.
    emit minimized ? applicationMinimized() : applicationRestored();
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
    if (!hintsShown_ && (e->type() == QEvent::ToolTip || e->type() == QEvent::StatusTip)) {
        // Objects that are not widgets give null and pass through, as do the hints of other
        // windows.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) return true;
    }
    return QMainWindow::eventFilter(watched, e);
}
