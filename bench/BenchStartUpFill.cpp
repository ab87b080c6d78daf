// Start-up with a large current play list or library, in the real main window (offscreen when
// there is no display): how long the window's construction holds the UI thread before the
// first show, how long after the show the play list and the library tree are filled, and the
// longest gap between two ticks of a 10 ms timer on the UI thread from the show until then (the
// longest freeze a user feels). Beside it, "Reread play list tree" in the same window: the
// tree and the root play list read and shown on the UI thread at once, as start-up did before.
// Libraries: a root play list of 100,000 entries (listed files that exist, in 100 folders), a
// library of 20,000 folders in two levels, and one of 20,000 folders side by side; and a last
// folder (LastDir of the settings) of 300,000 files, filled when the file list holds them.
#include "BenchSetUp.h"
#include "QuietServices.h"
#include "StallMeter.h"
#include "browser/FileListModel.h"
#include "support/MainWindowHarness.h"
#include "frame/MainWindow.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/Library.h"
#include "playlists/PlayListFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

int nodes(const LibraryNode* n) { return n ? n->subtreeSize() : 0; }

// The library at `program`/PlayList (a portable install's library) is filled by `make`;
// `lastDir`, when given, is the folder the settings name as the last one shown, and its
// `files` are in the file list when it is filled.
void run(const char* what, const QString& program, const std::function<void(const QString&)>& make,
         const QString& lastDir = {}, int files = 0) {
    const QString lib = program + "PlayList/";
    QDir().mkpath(lib);
    make(lib);

    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Kestrane/Sonabel.conf";
    QFile::remove(config);
    if (!lastDir.isEmpty()) {
        QDir().mkpath(QFileInfo(config).path());
        QFile settings(config);
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Main]\nLastDir=" + QFile::encodeName(lastDir) + "\n");
    }

    QuietDialogs dialogs;
    NoShell shell;
    StallMeter meter;
    QElapsedTimer wall;
    wall.start();
    MainWindowHarness h(AppServices{dialogs, shell, nullptr, nullptr, program, nullptr});
    MainWindow& f = h.form();
    const double constructed = wall.nsecsElapsed() / 1e6;
    meter.start();
    f.show();
    while (!f.windowHandle() || !f.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const double shown = wall.nsecsElapsed() / 1e6;
    while (h.library()->readsPending() || h.fileList()->count() < files)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents();  // the views lay the rows out
    const double filled = wall.nsecsElapsed() / 1e6;
    const qint64 stall = meter.stop();
    const int entries = h.currentPlayList()->model().count();
    const int treeNodes = nodes(h.library()->model().root());

    meter.start();
    QElapsedTimer reread;
    reread.start();
    h.actions().run("Rereadplaylisttree1");
    QCoreApplication::processEvents();
    const double rereadMs = reread.nsecsElapsed() / 1e6;
    const qint64 rereadStall = meter.stop();
    const bool same = entries == h.currentPlayList()->model().count() &&
                      treeNodes == nodes(h.library()->model().root());

    std::printf("%s\n", what);
    std::printf("  %-40s %8.1f ms\n", "window constructed (before the show)", constructed);
    std::printf("  %-40s %8.1f ms\n", "first show exposed", shown);
    std::printf("  %-40s %8.1f ms, longest stall after the show %4lld ms\n",
                "lists filled", filled, static_cast<long long>(stall));
    std::printf("  %-40s %8d entries, %d tree nodes, %d files listed%s\n", "filled with", entries,
                treeNodes, h.fileList()->count(), same ? "" : "  (NOT the same as the reread!)");
    std::printf("  %-40s %8.1f ms, longest stall %4lld ms\n",
                "Reread play list tree (all at once)", rereadMs,
                static_cast<long long>(rereadStall));
    h.currentPlayList()->model().clear();  // nothing to save at the close
    f.close();
    QDir(program).removeRecursively();
}

void writeRootList(const QString& lib, const QString& music) {
    std::vector<PlayListEntry> list;
    list.reserve(100000);
    for (int d = 0; d < 100; ++d) {
        const QString folder = music + QStringLiteral("Artist %1/").arg(d, 3, 10, QChar('0'));
        QDir().mkpath(folder);
        for (int t = 0; t < 1000; ++t) {
            PlayListEntry e;
            e.Path = folder + QStringLiteral("Track %1.mp3").arg(t, 4, 10, QChar('0'));
            QFile(e.Path).open(QIODevice::WriteOnly);
            e.Description = QStringLiteral("Track %1").arg(t);
            e.LengthMs = 180000 + t;
            list.push_back(std::move(e));
        }
    }
    WritePlayListFile(PlayListFileOfFolder(lib), "Everything", list);
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    usePrivateHome(home.path());
    QApplication app(argc, argv);
    const QString root = home.path() + "/";
    std::printf("Start-up in the main window; the stall is the longest gap between two ticks of "
                "a 10 ms timer on the UI thread\n");
    run("empty library", root + "empty/", [](const QString&) {});
    run("root play list of 100,000 entries", root + "list/",
        [&](const QString& lib) { writeRootList(lib, root + "music/"); });
    run("library of 20,000 folders, 200 x 99 below them", root + "library/", [](const QString& lib) {
        for (int a = 0; a < 200; ++a)
            for (int b = 0; b < 99; ++b)
                QDir().mkpath(lib + QStringLiteral("Artist %1/Album %2").arg(a).arg(b));
    });
    run("library of 20,000 folders side by side", root + "flat/", [](const QString& lib) {
        for (int a = 0; a < 20000; ++a) QDir().mkpath(lib + QStringLiteral("Folder %1").arg(a));
    });
    const QString big = root + "big/";
    QDir().mkpath(big);
    constexpr int BigFolderFiles = 300000;
    for (int i = 0; i < BigFolderFiles; ++i)
        QFile(big + QStringLiteral("Track %1.mp3").arg(i, 6, 10, QChar('0'))).open(QIODevice::WriteOnly);
    run("last folder of 300,000 files", root + "dir/", [](const QString&) {}, big, BigFolderFiles);
    QDir(big).removeRecursively();
    return 0;
}
