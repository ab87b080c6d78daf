#pragma once
#include "playlists/PlayListFile.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The .Play rules spelled through the generic IniFile: its index answers each key as asked.
// The one-pass reader and writer of playlists/PlayListFile must give exactly what these give;
// the tests and the fuzz target hold them against each other on odd files.
namespace PlayListFileReference {

/// What ReadPlayListFile must return for the file at `path` (Image left ImageOrdinary: the
/// existence check is not part of the file's rules). Returns false when the file cannot be read.
bool read(const QString& path, PlayListFileContent& out);

/// The bytes WritePlayListFile must leave at `path`, for the file as it is now; throws
/// SonabelError where IniFile's save() would refuse (a file that could not be read).
QByteArray written(const QString& path, const QString& title,
                   const std::vector<PlayListEntry>& entries);

}  // namespace PlayListFileReference
