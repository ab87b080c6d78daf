#pragma once
#include <QString>

class PlayerDevice;
struct UserSettings;

// Track lengths measured when entries are added, and the titles of CD tracks.

/// The length of a media file in ms, measured on `slave` (opened and closed around it), or 0:
/// when ReadTimeInPlayList is off, when the path is not a media file (CD tracks, files that
/// are not playable), or when the device cannot open it (no message then). The first bytes of
/// the file are read outside that protection: a file that cannot be read throws SonabelError.
int ProbeLength(PlayerDevice& slave, const UserSettings& settings, const QString& path);

struct CdTitles {
    QString trackTitle;  // empty when the database names no title for the track
    QString discTitle;   // "Untitled" by default
    QString artist;      // "Unknown" by default
};

/// The titles of track n of the disc in `cd`'s drive, from windowsDir + "/cdplayer.ini"
/// (read only; section = CdDiscId of the disc, "0" without one). A missing file, section or key
/// gives the defaults.
CdTitles ReadCdTitles(PlayerDevice& cd, const QString& windowsDir, int track);
