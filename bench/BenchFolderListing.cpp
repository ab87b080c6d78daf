// A large folder listed in the real main window (offscreen when there is no display), from
// the tree's folder change until every row is in the file list: the wall time, the longest
// gap between two ticks of a 10 ms timer on the UI thread (the longest freeze a user feels),
// and the resident memory the listed rows keep. One size a process, so that the memory
// figures are the listing's own: `bench_folder_listing 100000` (300,000 when none is given).
// With `--start-up` the folder is instead the last folder of a window shown for the first
// time, and the figures are the time until the window was shown and until the list was full.
#include "BenchSetUp.h"
#include "QuietServices.h"
#include "StallMeter.h"
#include "browser/FileListModel.h"
#include "support/MainWindowHarness.h"
#include "frame/MainWindow.h"
#include "widgets/DirTree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

long statusKiB(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

// `files` empty files, hard links of one.
bool makeFolder(const QString& root, const QString& dir, int files) {
    const QString one = root + "/empty.mp3";
    QFile empty(one);
    if (!empty.open(QIODevice::WriteOnly)) return false;
    return linkCopies(one, dir, files, [](int i) {
        return QStringLiteral("Track %1.mp3").arg(i, 6, 10, QChar('0'));
    });
}

int run(const QString& root, int files, bool startUp) {
    const QString dir = root + QStringLiteral("/music-%1/").arg(files);
    if (!makeFolder(root, dir, files)) return 1;
    QuietDialogs dialogs;
    NoShell shell;
    long before = statusKiB("VmRSS:");
    MainWindowHarness h(AppServices{dialogs, shell, nullptr, nullptr, root + "/program/", nullptr});
    MainWindow& f = h.form();
    h.folderTimer().setInterval(0);
    StallMeter meter;
    auto full = [&] { return h.fileList()->count() >= files; };
    QElapsedTimer wall;
    double shownMs = 0;
    if (startUp) {
        h.settings().LastDir = dir;
        meter.start();
        wall.start();
        f.show();
        shownMs = wall.nsecsElapsed() / 1e6;
    } else {
        f.show();
        QCoreApplication::processEvents();
        before = statusKiB("VmRSS:");  // the shown window's own memory left out
        meter.start();
        QCoreApplication::processEvents();
        wall.start();
        h.ui().dirtree1->setDirectory(dir);
    }
    while (!full()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double doneMs = wall.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    const qint64 stall = meter.stop();
    const long after = statusKiB("VmRSS:");
    const long peak = statusKiB("VmHWM:");
    if (startUp)
        std::printf("%7d files, start-up: window shown after %8.1f ms, list full after %8.1f ms, "
                    "longest stall %5lld ms, %7ld KiB resident (%ld bytes a row), peak %7ld KiB\n",
                    files, shownMs, doneMs, static_cast<long long>(stall), after,
                    (after - before) * 1024 / std::max(1, files), peak);
    else
        std::printf("%7d files listed in %8.1f ms, longest stall %5lld ms, %7ld KiB resident "
                    "(%ld bytes a row), peak %7ld KiB\n",
                    files, doneMs, static_cast<long long>(stall), after,
                    (after - before) * 1024 / std::max(1, files), peak);
    // Leaving the folder for an empty one lets go of every row.
    const QString empty = root + "/empty/";
    QDir().mkpath(empty);
    meter.start();
    wall.restart();
    h.ui().dirtree1->setDirectory(empty);
    while (h.fileList()->count() > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double leftMs = wall.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    std::printf("%7s left for an empty folder in %6.1f ms, longest stall %5lld ms\n", "", leftMs,
                static_cast<long long>(meter.stop()));
    std::fflush(stdout);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    usePrivateHome(home.path());
    QApplication app(argc, argv);
    int files = 300000;
    bool startUp = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--start-up") startUp = true;
        else files = QByteArray(argv[i]).toInt();
    }
    return run(home.path(), files, startUp);
}
