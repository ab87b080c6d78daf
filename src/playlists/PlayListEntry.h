#pragma once
#include "playlists/TimeFormat.h"

#include <QString>

#include <cstdint>

// The marks of a play-list row: indexes into the view's image list SmallImages.
enum PlayListImage : int {
    ImageOrdinary = 0,
    ImagePlaying = 1,   // set and cleared by the player
    ImagePaused = 2,    // set and cleared by the player
    ImageNotFound = 3,  // the entry's file did not exist when the list was loaded
};

// One entry of a play list, as the PlayList view's row holds it. Only Description and
// TimeText() are shown. Lists run to hundreds of thousands of entries, so an entry keeps only
// what cannot be derived: the time text is made from LengthMs when it is asked for, and a
// Description equal to the Path shares the Path's text.
struct PlayListEntry {
    QString Description;     // column "Description"; editable by the user
    QString Path;            // absolute path of the media file played for this entry
    int LengthMs = 0;        // track length in ms; 0 while no length has been read
    int Image = ImageOrdinary;
    int ShuffleSlot = 0;     // place in the shuffle order, owned by the player; kept on moves
    /// Which entry this is while it sits in the current play list, whatever row it moves to:
    /// given by PlayListModel (0 before), never stored in a file.
    std::uint64_t Key = 0;

    /// Column "Time": always FormatEntryTime(LengthMs).
    QString TimeText() const { return FormatEntryTime(LengthMs); }
};
