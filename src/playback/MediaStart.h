#pragma once
#include <QString>

#include <functional>

class PlayerDevice;

// Opening and starting an entry on the player device (MPlayer), step by step as the player
// always did. Errors of the device (a file nothing can play, no disc) and of CdTrackNumber
// pass to the caller as SonabelError; the entry is then not started.

/// Opens `path` (on the wave-audio device when it is a RIFF wave file), sets milliseconds,
/// plays, and returns the length read after play was issued. Position 0 is the start. A failed
/// open's message names the file.
int StartMediaFile(PlayerDevice& mplayer, const QString& path);

struct CdTrackStart {
    int track = 0;   // the track the ".CDA" name stands for
    int start = 0;   // device position of 0:00 of the track, ms
    int length = 0;  // length of the track, ms
};

/// Opens the default CD device (the drive and folder of `path` play no part: only its name
/// counts), moves to the start of the track, and plays on from there through the following
/// tracks. `beforePlay` runs between learning the track's place and starting it.
CdTrackStart StartCdTrack(PlayerDevice& mplayer, const QString& path,
                          const std::function<void(const CdTrackStart&)>& beforePlay = {});
