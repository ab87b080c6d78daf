// Start-up lanes of the stall meter: the real main window built and shown over a large current
// list, a large library and a large last folder, beside the same over empty ones. The figures
// are the time until the window is shown (and its ratio to the empty start-up), the time until
// the large list is filled, the longest stall between the show and then, and the memory it took.
#include "StallMeterStartUp.h"

#include "QuietServices.h"
#include "StallMeter.h"
#include "browser/FileListModel.h"
#include "frame/AppWindows.h"
#include "frame/TForm1.h"
#include "platform/GstPlayerDevice.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListFile.h"
#include "playlists/PlayListModel.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeView>

#include <optional>
#include <vector>

namespace {

// What one start-up finds on disk.
struct StartUpScene {
    QString programDir;  // holds PlayList/, the library
    QString lastDir;     // the folder the file browser opens
};

int libraryNodes(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    int n = 0;
    for (int row = 0; row < model.rowCount(parent); ++row)
        n += 1 + libraryNodes(model, model.index(row, 0, parent));
    return n;
}

void storeLastDir(const QString& folder) {
    const QString conf =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Kestrane/Sonabel.conf";
    QFile::remove(conf);
    QSettings settings(conf, QSettings::IniFormat);
    settings.setValue("Main/LastDir", folder);
    settings.setValue("Main/AutoStartPlay", "0");  // as the program stores a flag
}

struct StartUpFigures {
    double shownMs = 0;
    Figures fill;  // from the show until the scene's large part is in the window
    long residentKiB = 0;
    bool filled = false;
};

// Builds and shows the window over `scene`; `filled` tells when the large part is shown.
StartUpFigures startUp(const StartUpScene& scene, const std::function<bool(TForm1&)>& filled) {
    storeLastDir(scene.lastDir);
    QuietDialogs dialogs;
    NoShell shell;
    GstPlayerDevice::Options o;
    o.audioSink = "fakesink sync=true";
    GstPlayerDevice mplayer(o);
    o.audioSink = "fakesink";
    o.lengthFromHeaders = true;
    GstPlayerDevice slave(o);
    QCoreApplication::processEvents();

    StartUpFigures out;
    const long before = residentKiB();
    StallMeter meter;
    QElapsedTimer wall;
    wall.start();
    std::optional<AppWindows> windows;
    windows.emplace(AppServices{dialogs, shell, &mplayer, &slave, scene.programDir, nullptr});
    TForm1& f = *windows->Form1;
    f.show();
    QCoreApplication::processEvents();  // the first paint
    out.shownMs = wall.nsecsElapsed() / 1e6;
    // A lane that never fills is reported, not waited for without end.
    out.fill = measure(meter, [] {}, [&] { return filled(f) || wall.elapsed() > 120000; });
    out.fill.doneMs += out.shownMs;
    out.filled = filled(f);
    out.residentKiB = residentKiB() - before;
    f.close();
    windows.reset();
    QCoreApplication::processEvents();
    return out;
}

void print(const char* what, const StartUpFigures& s, double emptyShownMs) {
    std::printf("  %-34s shown after %7.1f ms (%.2fx empty), filled after %8.1f ms, longest stall "
                "after the show %5lld ms, %7ld KiB\n",
                what, s.shownMs, emptyShownMs > 0 ? s.shownMs / emptyShownMs : 0.0, s.fill.doneMs,
                static_cast<long long>(s.fill.stallMs), s.residentKiB);
    if (!s.filled) std::printf("  (not filled within two minutes)\n");
}

QString freshProgramDir(const QString& root, const QString& name) {
    const QString dir = root + "/start-" + name + "/";
    QDir(dir).removeRecursively();
    QDir().mkpath(dir + "PlayList");
    return dir;
}

}  // namespace

void runStartUpLanes(const QString& root, const QString& musicDir, int files) {
    const QString emptyFolder = root + "/start-empty-folder/";
    QDir().mkpath(emptyFolder);

    const StartUpScene empty{freshProgramDir(root, "empty"), emptyFolder};
    const StartUpFigures none = startUp(empty, [](TForm1&) { return true; });
    print("start-up, all empty", none, none.shownMs);

    // The current list: the library root's play list, every file of the folder.
    StartUpScene list{freshProgramDir(root, "list"), emptyFolder};
    {
        std::vector<PlayListEntry> entries;
        entries.reserve(size_t(files));
        const QStringList names = QDir(musicDir).entryList(QDir::Files, QDir::Name);
        for (const QString& name : names) {
            PlayListEntry e;
            e.Path = musicDir + name;
            e.Description = QFileInfo(name).completeBaseName();
            e.LengthMs = 500;
            entries.push_back(std::move(e));
        }
        WritePlayListFile(PlayListFileOfFolder(list.programDir + "PlayList"), "big", entries);
    }
    print(qPrintable(QStringLiteral("start-up, current list of %1").arg(files)),
          startUp(list, [files](TForm1& f) { return f.currentPlayList->model().count() >= files; }),
          none.shownMs);
    QDir(list.programDir).removeRecursively();

    // The library: one folder for every five files, a hundred to a shelf.
    const int folders = std::max(1, files / 5);
    StartUpScene library{freshProgramDir(root, "library"), emptyFolder};
    for (int i = 0; i < folders; ++i)
        QDir().mkpath(library.programDir + QStringLiteral("PlayList/Shelf %1/Folder %2")
                                               .arg(i / 100, 4, 10, QChar('0'))
                                               .arg(i, 6, 10, QChar('0')));
    const int nodes = folders + (folders + 99) / 100 + 1;  // the root is a node too
    print(qPrintable(QStringLiteral("start-up, library of %1 folders").arg(folders)),
          startUp(library,
                  [nodes](TForm1& f) { return libraryNodes(*f.ui.TreeView1->model()) >= nodes; }),
          none.shownMs);
    QDir(library.programDir).removeRecursively();

    const StartUpScene folder{freshProgramDir(root, "folder"), musicDir};
    print(qPrintable(QStringLiteral("start-up, last folder of %1 files").arg(files)),
          startUp(folder, [files](TForm1& f) { return f.fileList->count() >= files; }),
          none.shownMs);
    QDir(folder.programDir).removeRecursively();
}
