// Lists a folder of 100,000 files the way the file list does (enumeration, sizes, dates,
// sort, model filled) and, on the same folder in the same run, times the shell's
// `find DIR -maxdepth 1 -type f -printf '%s %T@ %f\n' | sort` as the reference.
#include "browser/FileListModel.h"
#include "browser/FolderListing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int FileCount = 100000;
constexpr int Rounds = 5;

bool makeFiles(const QString& dir) {
    // Names in mixed case and order, sizes spread up to a few MB (sparse, so quick to make).
    for (int i = 0; i < FileCount; ++i) {
        const unsigned mix = unsigned(i) * 2654435761u;
        const QString name = QStringLiteral("%1Track %2.mp3")
                                 .arg(QChar((mix >> 8) % 2 ? 'A' + (mix % 26) : 'a' + (mix % 26)))
                                 .arg(mix % 1000003u);
        const QByteArray path = QFile::encodeName(dir + '/' + name + QString::number(i));
        const int fd = open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0 || ftruncate(fd, off_t(mix % 5000000u)) != 0) return false;
        close(fd);
    }
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeOurs(const QString& dir, FileListModel& model, int& rows) {
    QElapsedTimer t;
    t.start();
    FolderListing listing = listFolderRows(dir + '/', "*.*", 2, model.order());
    model.setRows(std::move(listing.rows));
    rows = model.count();
    return t.nsecsElapsed() / 1e9;
}

double timeFind(const QString& dir) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("bash", {"-c", "find \"$1\" -maxdepth 1 -type f -printf '%s %T@ %f\\n' | sort", "bash", dir});
    p.waitForFinished(-1);
    return t.nsecsElapsed() / 1e9;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    if (!tmp.isValid()) return 1;
    const QString dir = tmp.path() + "/folder";
    QDir().mkpath(dir);
    std::printf("making %d files in %s ...\n", FileCount, qPrintable(dir));
    std::fflush(stdout);
    if (!makeFiles(dir)) {
        std::printf("could not create the files\n");
        return 1;
    }
    FileListModel model;  // its name order is built once, as in the program
    int rows = 0;
    timeFind(dir);  // warm the caches for both
    std::vector<double> ours, find;
    for (int r = 0; r < Rounds; ++r) {
        ours.push_back(timeOurs(dir, model, rows));
        find.push_back(timeFind(dir));
    }
    std::printf("listing %d files (enumerate, sizes, dates, sort, model filled): median %.3f s, best %.3f s\n",
                rows, median(ours), *std::min_element(ours.begin(), ours.end()));
    std::printf("reference find -maxdepth 1 -type f -printf '%%s %%T@ %%f\\n' | sort:    median %.3f s, best %.3f s\n",
                median(find), *std::min_element(find.begin(), find.end()));
    std::printf("ratio listing/find (median): %.2f\n", median(ours) / median(find));
    return rows == FileCount ? 0 : 1;
}
