// The existence check of play-list entries (ExistingPaths) costs in proportion to the entries
// asked about, not to the folders they sit in: the same number of paths is checked in a folder
// holding just those files, in one of 30,000 files and in one of 300,000.
#include "platform/FileExistence.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {
bool makeFiles(const QString& dir, int files) {
    QDir().mkpath(dir);
    for (int i = 0; i < files; ++i) {
        const int fd = ::open(QFile::encodeName(dir + QStringLiteral("/Track %1.mp3").arg(i, 6, 10, QChar('0'))).constData(),
                              O_CREAT | O_WRONLY, 0644);
        if (fd < 0) return false;
        ::close(fd);
    }
    return true;
}

// The best of a few rounds, in microseconds.
double checkMicros(const std::vector<QString>& paths) {
    double best = 1e18;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        const std::vector<bool> found = ExistingPaths(paths);
        best = std::min(best, t.nsecsElapsed() / 1e3);
        if (std::count(found.begin(), found.end(), true) != qsizetype(paths.size())) return -1;
    }
    return best;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    constexpr int Large = 300000, Middle = 30000;
    if (!makeFiles(tmp.path() + "/large", Large) || !makeFiles(tmp.path() + "/middle", Middle))
        return 1;
    std::printf("ExistingPaths: paths checked in a folder of just those files / of %d files / "
                "of %d files\n", Middle, Large);
    for (int asked : {10, 100, 1000, 10000}) {
        const QString small = tmp.path() + QStringLiteral("/small-%1").arg(asked);
        if (!makeFiles(small, asked)) return 1;
        std::vector<QString> inSmall, inMiddle, inLarge;
        for (int i = 0; i < asked; ++i) {
            const QString name = QStringLiteral("/Track %1.mp3").arg(i * (Large / asked), 6, 10, QChar('0'));
            inLarge.push_back(tmp.path() + "/large" + name);
            inMiddle.push_back(tmp.path() + "/middle" +
                               QStringLiteral("/Track %1.mp3").arg(i * (Middle / asked), 6, 10, QChar('0')));
            inSmall.push_back(small + QStringLiteral("/Track %1.mp3").arg(i, 6, 10, QChar('0')));
        }
        std::printf("  %6d paths: %9.0f us / %9.0f us / %9.0f us\n", asked, checkMicros(inSmall),
                    checkMicros(inMiddle), checkMicros(inLarge));
    }
    return 0;
}
