// The main window's side of the command line and of another launch's hand-over, and drops of
// files from a file manager onto the window outside the play list.
#include "browser/MediaFiles.h"
#include "desktop/CommandLine.h"
#include "desktop/Mpris.h"
#include "frame/MainWindow.h"
#include "playlists/PlayListDrop.h"
#include "playlists/PlayListLoading.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

void MainWindow::runCommandLine(const QStringList& arguments, bool raise, const QString& activationToken) {
    const CommandLine line = parseCommandLine(arguments);
    if (!line.error.isEmpty() || line.help || line.version) return;  // the launch answered those
    run(ActsOn::PlayList, [&] {
        // The launch checked and named what it could not use; what vanished since is left out.
        const QStringList files = MediaFilesOf(line.targets);
        if (!files.isEmpty()) playListLoading->AddFilesAt(files, -1, !line.enqueue);
    });
    // The control options act as MPRIS's commands do (they run the keys' actions), in order.
    for (const QString& c : line.controls) {
        if (c == QLatin1String("play")) mpris->play();
        else if (c == QLatin1String("pause")) mpris->pause();
        else if (c == QLatin1String("play-pause")) mpris->playPause();
        else if (c == QLatin1String("stop")) mpris->stop();
        else if (c == QLatin1String("previous")) mpris->previous();
        else if (c == QLatin1String("next")) mpris->next();
    }
    if (!raise) return;
    // On Wayland a window comes forward only with the token the desktop gave that launch.
    if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    actions.run("Restore1");
}

bool MainWindow::runLaterLaunch(const QStringList& arguments, const QString& activationToken) {
    // A later launch's arguments wait while a question is open: the command that asks it must
    // not find its play list changed underneath when the answer comes. Once the window closed,
    // its list is saved: the launch, never answered, opens its files itself.
    if (closed_ || QApplication::activeModalWidget()) return false;
    runCommandLine(arguments, true, activationToken);
    return true;
}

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
