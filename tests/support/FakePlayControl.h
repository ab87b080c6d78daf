#pragma once
// The play control as the play lists see it, without a player: what a test sets is what the
// lists are told, and what the lists ask of it is recorded.
#include "playlists/PlayControl.h"
#include "playlists/PlayListEntry.h"

#include <QString>

struct FakePlayControl : PlayControl {
    // What the player answers.
    QString playerFile;             // its file (empty: nothing open)
    int playerImage = ImageOrdinary;  // its mark for its entry
    int orderRow = -1;              // the row PlayOrderIndex stands for
    int firstRow = 0;               // the row the order starts with
    bool playing = false;
    // What it was told.
    int followedRow = -1;           // the row it was told to follow (and then stands for)
    int startedRow = -1;            // the row a pass began with
    int orderBuilds = 0;

    void PlayEntryFirst(int row) override { startedRow = row; }
    int firstEntryRow() const override { return firstRow; }
    void ClearUserStopped() override {}
    void UnmarkPlayingItem() override {}
    void BuildPlayOrder(bool) override { ++orderBuilds; }
    void EntriesInserted(int, int) override {}
    int playingEntryImage() const override { return playerImage; }
    void FollowLoadedEntry(int row) override { followedRow = orderRow = row; }
    int playOrderRow() const override { return orderRow; }
    bool isPlaying() const override { return playing; }
    QString playerFileName() const override { return playerFile; }
};
