#include "browser/MediaFiles.h"

#include "browser/FolderListing.h"
#include "core/MediaKinds.h"
#include "platform/FileNames.h"

#include <QFileInfo>

QStringList MediaFilesOf(const QStringList& paths) {
    QStringList files;
    const NameOrder order;
    for (const QString& path : paths) {
        // Asked by the path's own bytes: a name need not be UTF-8 (FileNames.h).
        const QFileInfo info(path);  // only for the absolute path's text
        if (FileNames::isFolder(path)) {
            QString folder = info.absoluteFilePath();
            if (!folder.endsWith('/')) folder += '/';
            for (const FileListRow& row : listFolderRows(folder, QStringLiteral("*.*"), 0, order).rows)
                if (HasMediaExtension(row.FullPath)) files << row.FullPath;
        } else if (FileNames::isFile(path) && HasMediaExtension(path)) {
            files << info.absoluteFilePath();
        }
    }
    return files;
}

QStringList LocalPathsOf(const QList<QUrl>& urls) {
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) paths << FileNames::pathOfUrl(url);  // the bytes the URL names
    return paths;
}
