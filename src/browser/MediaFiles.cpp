#include "browser/MediaFiles.h"

#include "browser/FolderListing.h"
#include "core/MediaKinds.h"

#include <QFileInfo>

QStringList MediaFilesOf(const QStringList& paths) {
    QStringList files;
    const NameOrder order;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            QString folder = info.absoluteFilePath();
            if (!folder.endsWith('/')) folder += '/';
            for (const FileListRow& row : listFolderRows(folder, QStringLiteral("*.*"), 0, order).rows)
                if (HasMediaExtension(row.FullPath)) files << row.FullPath;
        } else if (info.isFile() && HasMediaExtension(path)) {
            files << info.absoluteFilePath();
        }
    }
    return files;
}

QStringList LocalPathsOf(const QList<QUrl>& urls) {
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}
