#include "browser/FileTransfer.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A name beside `destination` that nothing uses yet.
QString scratchBeside(const QString& destination) {
    const QFileInfo d(destination);
    for (int n = 0;; ++n) {
        const QString candidate =
            d.absolutePath() + "/." + d.fileName() + QStringLiteral(".part%1").arg(n);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) return candidate;
    }
}

bool renameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Puts a complete copy of `source` at `destination` through a scratch file.
QString copyThroughScratch(const QString& source, const QString& destination) {
    const QString scratch = scratchBeside(destination);
    QFile in(source);
    if (!in.copy(scratch)) {
        QFile::remove(scratch);
        return in.errorString();
    }
    if (!renameOver(scratch, destination)) {
        const QString why = systemError();
        QFile::remove(scratch);
        return why;
    }
    return {};
}
}  // namespace

namespace FileTransfer {

bool sameFile(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0) return false;
    if (::stat(QFile::encodeName(b).constData(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString copyFile(const QString& source, const QString& destination, bool replace) {
    if (!QFileInfo(source).isFile()) return QStringLiteral("The file does not exist.");
    if (sameFile(source, destination)) return QStringLiteral("Source and destination are one file.");
    if (!replace && QFileInfo::exists(destination)) return QStringLiteral("The file already exists.");
    return copyThroughScratch(source, destination);
}

QString moveFile(const QString& source, const QString& destination, bool replace) {
    if (!QFileInfo(source).isFile()) return QStringLiteral("The file does not exist.");
    if (sameFile(source, destination)) return QStringLiteral("Source and destination are one file.");
    if (!replace && QFileInfo::exists(destination)) return QStringLiteral("The file already exists.");
    // On one file system a rename is atomic, also when it replaces the destination.
    if (renameOver(source, destination)) return {};
    if (errno != EXDEV) return systemError();
    const QString why = copyThroughScratch(source, destination);
    if (!why.isEmpty()) return why;
    QFile::remove(source);
    return {};
}

}  // namespace FileTransfer
