#pragma once
#include <QString>

// Which files the player treats as playable, and of which kind.
//
// Extensions are tested as substrings of the extension lists below, after upper-casing:
// ".MP" and ".C" count because they occur inside ".MP3" and ".CDA". That is how existing
// play lists and folders have always been judged, so it is kept.

/// The kind of media a path is (the player's MediaKind).
constexpr int MediaKindNone = -1;     // not playable
constexpr int MediaKindFile = 0;      // played from the file itself
constexpr int MediaKindCdTrack = 2;   // a ".CDA" file standing for a track of the audio CD

/// ".WAV.MID.MPG.MP3.MP2.AVI": the extensions of media files.
QString MediaFileExtensions();
/// ".CDA": the extension of the track files an audio CD shows.
QString CdTrackExtension();
/// ".WAV.MID.MPG.MP3.MP2.AVI.CDA": what the loaders test an extension against.
QString MediaExtensions();

/// The extension of the file-name part of `path` from its last "." (dot included), upper-cased;
/// empty when the name has no dot.
QString UpperExtension(const QString& path);

/// Whether the extension of `path` occurs inside MediaExtensions() (never for an empty one).
bool HasMediaExtension(const QString& path);

/// MediaKindNone, MediaKindFile or MediaKindCdTrack. Reads the file's first bytes unless the
/// extension names a CD track; throws SonabelError (from IsRiffWave) when it cannot.
int MediaKindOf(const QString& path);

/// True when the file begins with the bytes "RIFF" (case matters) and its extension is not
/// inside ".AVI". Reads at most 5 bytes, sharing the file with other readers and writers.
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
