#pragma once
#include "playlists/PlayListEntry.h"

#include <QString>

#include <vector>

// The .Play file of a play-list folder: an INI file with the sections
//   [Main]  Title (default "untitled"), Count N (default 0)
//   [Items] "0" .. "N-1" = Path          (default empty)
//   [Time]  "0" .. "N-1" = LengthMs      (decimal or 0x hex; default 0)
//   [Descr] "0" .. "N-1" = Description   (default: the entry's Path)
// Keys at N and above are ignored. The list ends after the highest entry key present (the
// entries after it would all be empty: no path, no length, no description), so a damaged Count
// cannot fill memory; gaps between keys are empty entries. At most MaxPlayListEntries entries.

struct PlayListFileContent {
    QString Title;
    std::vector<PlayListEntry> Entries;  // in file order; Image is ImageNotFound or ImageOrdinary
};

/// The most entries a play list file is read with.
constexpr int MaxPlayListEntries = 1000000;

// The reader and writer go over the file's lines once, by the line rules IniFile reads by
// (platform/IniText: case, blanks, quotes, comments, the first of repeated sections and keys),
// and give exactly what an IniFile of the same file would read and save.

/// Reads a .Play file. A missing file, section or key gives the defaults above. Throws
/// SonabelError naming the file when it exists but cannot be read (a folder, no permission, an
/// input/output error): reading it as empty would let the next save replace the play list.
/// An entry's Description equal to its Path shares the Path's text. Image is ImageNotFound when
/// no file exists at its Path. Reentrant: it may run on any thread, several at once.
PlayListFileContent ReadPlayListFile(const QString& path);

/// Writes Title and Count into [Main], erases [Items], [Descr] and [Time] whole and writes every
/// entry into them in list order; every other section and key of the file stays as it was.
/// Throws SonabelError, before anything is written, when the title or an entry's path or
/// description holds a CR, LF or NUL (the message names the entry); and when the file cannot be
/// read or written (the message names the file; the old file stays whole).
void WritePlayListFile(const QString& path, const QString& title,
                       const std::vector<PlayListEntry>& entries);

/// Appends entries to the .Play file at `path` where its reader reads them: after the entries
/// ReadPlayListFile finds there, with Count set to the new length (a Count the file states
/// beyond its entries is corrected). Every other key stays as it was. Throws SonabelError
/// naming the file, before anything is written, when an entry would land on a key the file
/// already holds (entries hidden by a Count below them, a negative Count say), when the list
/// would grow past MaxPlayListEntries, when an entry cannot be stored (a line break), and when
/// the file cannot be read or written (the old file stays whole).
void AppendToPlayListFile(const QString& path, const std::vector<PlayListEntry>& entries);

/// The path of the .Play file of a play-list folder ("/a/b/" or "/a/b" -> "/a/b/.Play").
QString PlayListFileOfFolder(const QString& folder);
