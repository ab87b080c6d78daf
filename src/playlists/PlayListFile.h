#pragma once
#include "playlists/PlayListEntry.h"

#include <QString>

#include <vector>

// The .Play file of a play-list folder: an INI file with the sections
//   [Main]  Title (default "untitled"), Count N (default 0)
//   [Items] "0" .. "N-1" = Path          (default empty)
//   [Time]  "0" .. "N-1" = LengthMs      (decimal or 0x hex; default 0)
//   [Descr] "0" .. "N-1" = Description   (default: the entry's Path)
// Keys at N and above are ignored.

struct PlayListFileContent {
    QString Title;
    std::vector<PlayListEntry> Entries;  // in file order; Image is ImageNotFound or ImageOrdinary
};

/// Reads a .Play file. Never fails: a missing file, section or key gives the defaults above.
/// Each entry's TimeText is FormatEntryTime(LengthMs); Image is ImageNotFound when no file
/// exists at its Path.
PlayListFileContent ReadPlayListFile(const QString& path);

/// Writes Title and Count into [Main], erases [Items], [Descr] and [Time] whole and writes every
/// entry into them in list order; every other section and key of the file stays as it was.
/// Throws SonabelError, before anything is written, when the title or an entry's path or
/// description holds a CR, LF or NUL (the message names the entry); and when the file cannot be
/// written (the message names the file; the old file stays whole).
void WritePlayListFile(const QString& path, const QString& title,
                       const std::vector<PlayListEntry>& entries);

/// The path of the .Play file of a play-list folder ("/a/b/" or "/a/b" -> "/a/b/.Play").
QString PlayListFileOfFolder(const QString& folder);
