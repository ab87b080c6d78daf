#pragma once
#include <QString>

// The play control the play lists steer and ask: which entry plays, where the play order
// starts, and what a list just loaded should show of the player. The player implements it
// (playback/Player); the play lists know no player.
class PlayControl {
public:
    /// Begins a pass of the order with the entry in `row` (LOAD's automatic start, the file
    /// list's double-click, files from outside).
    virtual void PlayEntryFirst(int row) = 0;
    /// The row the play order starts with (-1 for an empty list).
    virtual int firstEntryRow() const = 0;
    /// The steps may move on again (LOAD and APPEND after a STOP).
    virtual void ClearUserStopped() = 0;
    /// Clears the mark and the selection of the playing entry.
    virtual void UnmarkPlayingItem() = 0;
    /// Numbers the play order's slots again (shuffled with Shuffle on).
    virtual void BuildPlayOrder(bool suspendRepaint) = 0;
    /// `count` entries were inserted before row `at`.
    virtual void EntriesInserted(int at, int count) = 0;

    /// The mark the entry of the player's file gets in a list just loaded.
    virtual int playingEntryImage() const = 0;
    /// A list just loaded holds the player's file in `row`: the player follows that entry.
    virtual void FollowLoadedEntry(int row) = 0;
    /// The row PlayOrderIndex stands for (selected after a load; -1 for none).
    virtual int playOrderRow() const = 0;
    /// IsPlaying: an entry was started and not stopped or run out.
    virtual bool isPlaying() const = 0;
    /// The file last opened on the player's device (empty for none).
    virtual QString playerFileName() const = 0;

    virtual ~PlayControl() = default;
};
