// The longest freeze a user feels (StallMeter.h): each operation on a large folder runs in the
// real main window (offscreen when there is no display) while a 10 ms timer ticks on the UI
// thread; the figures are the wall time and the longest gap between two ticks.
// Folders of 1,000, 10,000, 100,000 and 300,000 MP3 files (hard links of one small generated
// file), or the sizes given on the command line; above 100,000 files only the listing and the
// .Play lanes run. Audacious measures the same folder's lengths beside the "Load playlist" lane.
// Start-up over large lists, libraries and folders: bench_startup_fill.
#include "BenchSetUp.h"
#include "FakeSinkDevices.h"
#include "PeerLengths.h"
#include "QuietServices.h"
#include "StallMeter.h"
#include "browser/FileListModel.h"
#include "support/MainWindowHarness.h"
#include "frame/MainWindow.h"
#include "platform/Dialogs.h"
#include "widgets/DirTree.h"
#include "platform/Shell.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/Library.h"
#include "playlists/LibraryTreeModel.h"
#include "playlists/PlayListFile.h"
#include "support/MediaFixtures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Puts a copy of the .Play at `list` into a new library folder and rereads the tree; returns
// the folder's node.
const LibraryNode* nodeHolding(MainWindowHarness& h, const QString& list) {
    const QString folder = h.state().PlayListDir + "Switched";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile::copy(list, PlayListFileOfFolder(folder));
    h.actions().run("Rereadplaylisttree1");
    for (const auto& child : h.library()->model().root()->Children)
        if (child->Caption == "Switched") return child.get();
    return nullptr;
}

// Selects `node` in the library tree and lets the click's delay run out.
void switchTo(MainWindowHarness& h, const LibraryNode* node) {
    h.ui().TreeView1->setCurrentIndex(h.library()->model().indexOf(node));
    emit h.library()->changeDelay().timeout();
}

int runSize(const QString& root, int files) {
    const QString dir = root + QStringLiteral("/music-%1/").arg(files);
    if (!linkCopies(root + "/one.mp3", dir, files, [](int i) {
            return QStringLiteral("Track %1.mp3").arg(i, 6, 10, QChar('0'));
        }))
        return 1;
    QuietDialogs dialogs;
    NoShell shell;
    FakeSinkDevices devices;
    MainWindowHarness h(AppServices{dialogs, shell, &devices.mplayer, &devices.slave,
                                   root + QStringLiteral("/program-%1/").arg(files), nullptr});
    MainWindow& f = h.form();
    CurrentPlayList& current = *h.currentPlayList();
    h.settings().AutoStartPlay = false;
    h.folderTimer().setInterval(0);
    f.show();
    QCoreApplication::processEvents();
    StallMeter meter;
    std::printf("%d files\n", files);

    print("folder listed", measure(meter, [&] { h.ui().dirtree1->setDirectory(dir); },
                                   [&] { return h.fileList()->count() >= files; }));
    h.settings().ReadTimeInPlayList = false;
    const long before = residentKiB();
    print("Load playlist, lengths off", measure(meter, [&] { h.actions().run("LOAD"); }));
    const long after = residentKiB();
    std::printf("  %-34s %8ld KiB resident (%ld bytes an entry)\n", "entries", after - before,
                (after - before) * 1024 / std::max(1, files));
    h.settings().ReadTimeInPlayList = true;
    const bool allLanes = files <= 100000;
    if (allLanes) {
        h.currentPlayList()->model().saveWith([](const std::vector<PlayListEntry>&) {});  // as saved: no save before the next LOAD
        const Figures lengths = measure(meter, [&] { h.actions().run("LOAD"); },
                                        [&] { return !current.lengths().busy(); });
        print("Load playlist, lengths on", lengths, true);
        printPeerLengths(dir, files, lengths.doneMs);
    }
    if (allLanes)
        std::printf("  %-34s %d ms of %d entries\n", "total", current.model().totalPlayTimeMs(),
                    current.model().count());
    print("save .Play", measure(meter, [&] { current.SavePlayListIfModified(); }));
    const QString saved = h.state().PlayListFile;
    current.model().clear();
    const long emptyList = residentKiB();
    print("load .Play", measure(meter, [&] { current.LoadPlayListFile(saved); }));
    const long loadedList = residentKiB();
    std::printf("  %-34s %8ld KiB resident (%ld bytes an entry)\n", "entries from the .Play",
                loadedList - emptyList, (loadedList - emptyList) * 1024 / std::max(1, files));
    const LibraryNode* holding = nodeHolding(h, saved);
    print("switch to it in the library", measure(meter, [&] { switchTo(h, holding); },
                                                 [&] { return !h.library()->readsPending(); }),
          true);
    if (!allLanes) {
        f.close();
        QDir(dir).removeRecursively();
        return 0;
    }
    print("Append folder, lengths on", measure(meter, [&] { h.actions().run("APPEND"); },
                                               [&] { return !current.lengths().busy(); }),
          true);
    h.actions().run("LOAD");
    print("close while measuring", measure(meter, [&] { f.close(); }));
    QDir(dir).removeRecursively();
    return 0;
}

// Each size runs in a process of its own, so that its memory figures owe nothing to the
// memory an earlier size left behind.
int runEachSizeApart(const char* self, const QList<int>& sizes) {
    for (int files : sizes) {
        QProcess one;
        one.setProcessChannelMode(QProcess::ForwardedChannels);
        one.start(QString::fromLocal8Bit(self), {QString::number(files)});
        if (!one.waitForFinished(-1) || one.exitCode() != 0) return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) sizes << QByteArray(argv[i]).toInt();
    if (sizes.isEmpty()) sizes = {1000, 10000, 100000, 300000};
    if (sizes.size() > 1) {
        std::printf("Operations in the main window; the stall is the longest gap between two ticks "
                    "of a 10 ms timer on the UI thread\n");
        std::fflush(stdout);
        QCoreApplication app(argc, argv);
        return runEachSizeApart(argv[0], sizes);
    }
    QTemporaryDir home;
    usePrivateHome(home.path());
    QApplication app(argc, argv);
    MediaFixtures::write(MediaFixtures::Kind::Mp3Xing, home.path() + "/one.mp3", 2.0);

    return runSize(home.path(), sizes.front());
}
