#pragma once
#include <QString>
#include <QStringList>

#include <vector>

// Which files the player treats as playable, and of which kind.
//
// An extension is matched whole, without regard to case: ".flac" and ".FLAC" are media, ".fla",
// ".mp" or a name ending in "." are not. (An older rule looked the extension up as a substring
// of one long text, which let near misses such as "notes.c" through; every extension that
// rule took whole keeps its result.)

/// The kind of media a path is (the player's MediaKind).
constexpr int MediaKindNone = -1;     // not playable
constexpr int MediaKindFile = 0;      // played from the file itself
constexpr int MediaKindCdTrack = 2;   // a ".CDA" file standing for a track of the audio CD

/// One extension of media files.
struct MediaFileType {
    QString extension;      // upper-case, with its dot: ".FLAC"
    bool video;             // the format bears pictures: the entry plays on the video page
    QStringList mimeTypes;  // the desktop's names of the format (shared MIME info)
};

/// Every extension of media files, WAV, MID, MPG, MP3, MP2 and AVI first.
const std::vector<MediaFileType>& MediaFileTypes();
/// The extensions of MediaFileTypes(), upper-case with their dots: ".WAV", ".MID", ...
QStringList MediaFileExtensions();
/// ".CDA": the extension of the track files an audio CD shows.
QString CdTrackExtension();
/// MediaFileExtensions() and CdTrackExtension(): what the loaders accept.
QStringList MediaExtensions();
/// The MIME types of every media file type and of CD tracks, each once, in table order.
QStringList MediaMimeTypes();

/// The extension of the file-name part of `path` from its last "." (dot included), upper-cased;
/// empty when the name has no dot.
QString UpperExtension(const QString& path);

/// Whether the whole extension of `path` is one of MediaExtensions().
bool HasMediaExtension(const QString& path);

/// MediaKindNone, MediaKindFile or MediaKindCdTrack. Reads the file's first bytes unless the
/// extension names a CD track; throws SonabelError (from IsRiffWave) when it cannot.
int MediaKindOf(const QString& path);

/// True when the file begins with the bytes "RIFF" (case matters) and its extension is not
/// ".AVI". Reads at most 5 bytes, sharing the file with other readers and writers.
/// Throws SonabelError with a message naming the file when it cannot be opened for reading.
bool IsRiffWave(const QString& path);

/// The track a ".CDA" name stands for: characters 6 and 7 (from 1) of the name without its
/// folder as a decimal integer ("Track05.cda" gives 5). Throws SonabelError with the
/// conversion error's text when they are not an integer ("Track1.cda" gives "1.").
int CdTrackNumber(const QString& fileName);

/// The disc identity as the CD title database names its sections: the device's decimal
/// identity text as upper-case hexadecimal without leading zeros. Text that is not a decimal
/// number (no drive, no disc) gives "0".
QString CdDiscId(const QString& identityText);
