#pragma once
#include <QStringList>
#include <QUrl>

#include <QList>

/// The media files that `paths` name, in order: a media file as it is (made absolute), a
/// folder's media files in the file list's order (only the folder itself, not its subfolders,
/// as "Append playlist" takes the listed folder). Anything else is left out.
QStringList MediaFilesOf(const QStringList& paths);

/// The local paths among dropped `urls` (a file manager's text/uri-list), in order, decoded
/// losslessly (FileNames::pathOfUrl): a name that is not UTF-8 keeps its bytes.
QStringList LocalPathsOf(const QList<QUrl>& urls);
