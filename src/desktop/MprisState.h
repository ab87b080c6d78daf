#pragma once
#include "platform/MediaTags.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the media-player interfaces on the session bus (MPRIS2) show, worked out from the
// player's state at one moment. Kept apart from the bus so that the rules can be checked
// without one.

/// The player's state as the bus sees it, copied from the player at one moment.
struct MprisView {
    bool isPlaying = false;   // the player's IsPlaying
    int playState = 3;        // the player's PlayState: 0 blink blank, 1 playing, 2 paused, 3 stopped
    int mediaKind = -1;       // the player's MediaKind
    int playingItem = -1;     // the player's PlayingItem
    QString playingPath;      // the player's PlayingPath
    QString description;      // Description of row playingItem; empty when there is no such row
    QString titleBox;         // the title box's text (the CD titles of a CD track)
    int trackLengthMs = 0;    // the player's TrackLength
    bool loop = false;        // Settings.Loop
    bool shuffle = false;     // Settings.Shuffle
    int entryCount = 0;       // entries of the current play list
    bool playEnabled = true;  // the PLAY action can run
    bool seekable = false;    // the slider is live for the entry playing
    MediaTags tags;           // the tags of the file playing (none for a CD track)
};

/// "Playing", "Paused" (also during the blank phase of the pause blink) or "Stopped".
QString MprisPlaybackStatus(const MprisView& v);
/// "Playlist" with continuous play on, else "None".
QString MprisLoopStatus(bool loop);
/// The Loop setting a LoopStatus asks for: "None" off, "Playlist" on; anything else (such as
/// "Track", which the player has no mode for) gives `current`.
bool MprisLoopFromStatus(const QString& status, bool current);

/// The object path that names the entry in `row`; the "no track" path for a negative row.
QString MprisTrackId(int row);
/// "/org/mpris/MediaPlayer2/TrackList/NoTrack".
QString MprisNoTrack();

/// The title shown for the entry playing: for a CD track the title box; otherwise a description
/// the user gave the entry, else the file's title tag, else the description (the file name
/// unless edited); the file name when the description is empty.
QString MprisTitle(const MprisView& v);
/// mpris:trackid (an object path), xesam:title, mpris:length (µs), xesam:url, and from the
/// file's tags xesam:artist (a list), xesam:album and xesam:trackNumber where it has them;
/// only the track id ("no track") while nothing plays.
QVariantMap MprisMetadata(const MprisView& v);

/// Every property of org.mpris.MediaPlayer2.Player that is announced on change (Position is
/// not: clients follow it from the rate and the Seeked signal).
QVariantMap MprisPlayerProperties(const MprisView& v);

/// The entries of `now` whose value differs from (or is missing in) `before`.
QVariantMap MprisChangedProperties(const QVariantMap& before, const QVariantMap& now);

/// The MIME types of the files the player plays (the media extensions).
QStringList MprisMimeTypes();
