// Load and save times of large play lists: a .Play file into the PlayList view's model, and
// the model back into the file, as the program does at a play-list switch, at 1,000, 10,000,
// 100,000 and 300,000 entries (both run on the UI thread: the wall time is the longest stall);
// the growth from 10,000 to 300,000; and the resident memory an entry costs at 100,000, read
// from a .Play and made as a folder's "Load playlist" makes them.
#include "browser/FolderListing.h"
#include "core/AppState.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayControl.h"
#include "playlists/PlayListFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <cstdlib>
#include <vector>

namespace {
constexpr int Rounds = 7;
constexpr int DistinctFiles = 10000;  // real files the entries point at (reused past 10,000)

double medianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<PlayListEntry> makeEntries(const QString& mediaDir, int count) {
    std::vector<PlayListEntry> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        PlayListEntry& e = entries[size_t(i)];
        const QString name = QString("Track %1 - Some Artist.mp3").arg(i % DistinctFiles, 5, 10, QChar('0'));
        e.Path = mediaDir + "/" + name;
        e.Description = name;
        e.LengthMs = 180000 + i % 120000;
    }
    return entries;
}

struct Figures { double loadMs, saveMs; };

// Resident memory, after handing freed memory back to the system so that only what is held
// counts.
long residentKiB() {
    malloc_trim(0);
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The lists are measured with no player: nothing plays and nothing is followed.
struct IdlePlayer : PlayControl {
    void PlayEntryFirst(int) override {}
    int firstEntryRow() const override { return 0; }
    void ClearUserStopped() override {}
    void UnmarkPlayingItem() override {}
    void BuildPlayOrder(bool) override {}
    void EntriesInserted(int, int) override {}
    int playingEntryImage() const override { return 0; }
    void FollowLoadedEntry(int) override {}
    int playOrderRow() const override { return -1; }
    bool isPlaying() const override { return false; }
    QString playerFileName() const override { return {}; }
};

Figures measure(const QString& dir, const QString& mediaDir, int count) {
    AppState state;
    QTreeView view;
    QLineEdit title;
    QLabel total;
    CurrentPlayList list(state, &view, &title, &total);
    IdlePlayer idle;
    list.attach(idle);
    const QString path = dir + QString("/list%1/.Play").arg(count);
    QDir().mkpath(QFileInfo(path).absolutePath());
    WritePlayListFile(path, "Benchmark", makeEntries(mediaDir, count));

    std::vector<double> load, save;
    QElapsedTimer t;
    for (int r = 0; r < Rounds; ++r) {
        t.start();
        list.LoadPlayListFile(path);
        load.push_back(t.nsecsElapsed() / 1e6);
        if (list.model().count() != count) std::abort();
        list.model().titleEdited();  // modified, so the save writes
        t.start();
        list.SavePlayListIfModified();
        save.push_back(t.nsecsElapsed() / 1e6);
    }
    return {medianMs(load), medianMs(save)};
}

// Bytes an entry costs in the current list: loaded from the .Play at `path`; and added from the
// rows the folder listing gives for `folder` (as "Load playlist" takes them), both while the
// file list still holds the same rows (the entries share their texts) and once the entries
// alone hold them.
struct EntryCost { long fromFile, fromFolderShared, fromFolderAlone; };

EntryCost measureEntryCost(const QString& path, const QString& folder, int count) {
    AppState state;
    QTreeView view;
    QLineEdit title;
    QLabel total;
    CurrentPlayList list(state, &view, &title, &total);
    IdlePlayer idle;
    list.attach(idle);
    const long empty = residentKiB();
    list.LoadPlayListFile(path);
    const long loaded = residentKiB();
    if (list.model().count() != count) std::abort();
    list.model().clear();

    const long cleared = residentKiB();
    auto rows = std::make_unique<std::vector<FileListRow>>(
        listFolderRows(folder + "/", QStringLiteral("*.*"), 0, NameOrder()).rows);
    if (int(rows->size()) != count) std::abort();
    const long listed = residentKiB();
    std::vector<PlayListEntry> entries;
    entries.reserve(size_t(count));
    for (const FileListRow& row : *rows) {
        PlayListEntry e;
        e.Description = row.FileName;
        e.Path = row.FullPath;
        entries.push_back(std::move(e));
    }
    list.model().appendEntries(std::move(entries));
    const long added = residentKiB();
    rows.reset();
    const long alone = residentKiB();
    return {(loaded - empty) * 1024 / count, (added - listed) * 1024 / count,
            (alone - cleared) * 1024 / count};
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString mediaDir = tmp.path() + "/media";
    QDir().mkpath(mediaDir);
    for (int i = 0; i < DistinctFiles; ++i) {
        QFile f(mediaDir + QString("/Track %1 - Some Artist.mp3").arg(i, 5, 10, QChar('0')));
        if (!f.open(QIODevice::WriteOnly)) return 1;
    }
    std::printf("play list load (file to model) and save (model to file), median of %d rounds\n",
                Rounds);
    std::printf("%10s %12s %12s\n", "entries", "load ms", "save ms");
    Figures small{}, largest{};
    for (int count : {1000, 10000, 100000, 300000}) {
        const Figures f = measure(tmp.path(), mediaDir, count);
        std::printf("%10d %12.2f %12.2f\n", count, f.loadMs, f.saveMs);
        if (count == 10000) small = f;
        if (count == 300000) largest = f;
    }
    std::printf("ratio 300,000 / 10,000: load %.1fx, save %.1fx (linear: 30x)\n",
                largest.loadMs / small.loadMs, largest.saveMs / small.saveMs);
    const QString folder = tmp.path() + "/folder";
    QDir().mkpath(folder);
    for (int i = 0; i < 100000; ++i) {
        QFile f(folder + QString("/Track %1 - Some Artist.mp3").arg(i, 6, 10, QChar('0')));
        if (!f.open(QIODevice::WriteOnly)) return 1;
    }
    const EntryCost cost = measureEntryCost(tmp.path() + "/list100000/.Play", folder, 100000);
    std::printf("resident memory an entry, at 100,000: %ld bytes loaded from the .Play; added "
                "from a folder: %ld bytes while the file list shares its texts, %ld bytes once "
                "the entries alone hold them\n",
                cost.fromFile, cost.fromFolderShared, cost.fromFolderAlone);
    return 0;
}
