// "Load playlist" (F12) in the real main window on a folder of 10,000 media files: the time
// from the key to the filled and painted list with ReadTimeInPlayList off, and with it on
// (the list usable at once, every file measured in the background from its headers), where
// the total panel shows the progress and the window keeps painting. Runs in a private home; the files are hard links of one WAV file.
#include "BenchSetUp.h"
#include "FakeSinkDevices.h"
#include "QuietServices.h"
#include "browser/FileListModel.h"
#include "support/MainWindowHarness.h"
#include "frame/MainWindow.h"
#include "platform/Dialogs.h"
#include "widgets/DirTree.h"
#include "platform/Shell.h"
#include "playlists/CurrentPlayList.h"
#include "support/MediaFixtures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int FileCount = 10000;


// Watches the window while a load runs: the progress texts shown and the longest time the
// event loop went without painting.
struct Watch : QObject {
    QLabel* progress;
    QStringList texts;
    int paints = 0;
    QElapsedTimer sincePaint;
    qint64 longestGapMs = 0;
    explicit Watch(QLabel* label) : progress(label) { label->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            if (sincePaint.isValid()) longestGapMs = std::max(longestGapMs, sincePaint.elapsed());
            sincePaint.restart();
            const QString t = progress->text();
            if (t.startsWith("Reading") && (texts.isEmpty() || texts.last() != t)) texts << t;
        }
        return false;
    }
};

double pressLoad(MainWindowHarness& h) {
    QElapsedTimer t;
    t.start();
    // F12 is the LOAD action's short-cut: its handler runs as the key runs it, then the
    // play list is painted.
    h.actions().run("LOAD");
    h.ui().PlayList->repaint();
    return t.nsecsElapsed() / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    usePrivateHome(home.path());
    QApplication app(argc, argv);

    const QString dir = home.path() + "/music/";
    const QString one = home.path() + "/one.wav";
    MediaFixtures::write(MediaFixtures::Kind::Wav, one, 0.2);
    if (!linkCopies(one, dir, FileCount, [](int i) {
            return QStringLiteral("Track %1.wav").arg(i, 5, 10, QChar('0'));
        }))
        return 1;

    QuietDialogs dialogs;
    NoShell shell;
    FakeSinkDevices devices;
    MainWindowHarness h(AppServices{dialogs, shell, &devices.mplayer, &devices.slave, home.path() + "/program/", nullptr});
    MainWindow& f = h.form();
    h.settings().AutoStartPlay = false;
    h.settings().LastDir = dir;
    h.folderTimer().setInterval(0);
    f.show();
    h.ui().dirtree1->setDirectory(dir);
    // A folder this large is listed in the background: LOAD takes the rows shown.
    while (h.fileList()->count() < FileCount)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    std::printf("Load playlist on %d listed media files (%d rows in the file list)\n", FileCount,
                h.fileList()->count());

    for (int round = 0; round < 3; ++round) {
        h.settings().ReadTimeInPlayList = false;
        const double ms = pressLoad(h);
        std::printf("  ReadTimeInPlayList off: %.1f ms from the key to the filled list (%d entries)\n",
                    ms, h.currentPlayList()->model().count());
        h.currentPlayList()->model().saveWith([](const std::vector<PlayListEntry>&) {});  // as saved: no save before the next LOAD
    }

    h.settings().ReadTimeInPlayList = true;
    Watch watch(h.ui().pnTotalPlayTime);
    QElapsedTimer all;
    all.start();
    const double usable = pressLoad(h);
    while (h.currentPlayList()->lengths().busy())  // the lengths come in the background
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const double ms = all.nsecsElapsed() / 1e6;
    std::printf("  ReadTimeInPlayList on:  list usable after %.1f ms; every length in after %.0f ms "
                "(%.3f ms a file, %.0f files a second), total %d ms\n",
                usable, ms, ms / FileCount, FileCount / (ms / 1000),
                h.currentPlayList()->model().totalPlayTimeMs());
    std::printf("  progress shown %lld times, e.g. \"%s\" ... \"%s\"; longest gap between paints of "
                "the progress panel: %lld ms\n",
                static_cast<long long>(watch.texts.size()),
                qPrintable(watch.texts.value(0)), qPrintable(watch.texts.value(watch.texts.size() - 1)),
                static_cast<long long>(watch.longestGapMs));
    h.currentPlayList()->model().saveWith([](const std::vector<PlayListEntry>&) {});  // as saved: no save before the next LOAD
    f.hide();
    return 0;
}
