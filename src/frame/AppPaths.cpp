/*
 * Works out the data, library and program folders, preferring a PlayList folder beside the program
 * to the per-user one.
 */
#include "frame/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppPaths {

QString windowsDir() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    while (dir.endsWith('/') && dir.size() > 1) dir.chop(1);
    return dir;
}

QString playListDir(const QString& programDir) {
    // With an empty path QDir would mean the current directory, and an unrelated PlayList folder
    // there could be taken.
    if (!programDir.isEmpty()) {
        const QString portable = QDir(programDir).absoluteFilePath("PlayList");
        if (QFileInfo(portable).isDir()) return portable + '/';
    }
    return windowsDir() + "/PlayList/";
}

QString programDir() {
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith('/')) dir += '/';
    return dir;
}

}  // namespace AppPaths
