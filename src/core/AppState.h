#pragma once
#include <QString>

// The process-wide state of the main window. Each field is written only by its owner
// (named in the comment) or where the owner's rules say another subsystem sets it.
// All times are signed 32-bit milliseconds.
struct AppState {
    // Application frame (set once at start-up).
    QString PlayListDir;      // library root, absolute, ending with "/"
    QString WindowsDir;       // base folder of cdplayer.ini, no trailing "/"
    bool FirstShowDone = false;

    // Playback: the play state machine.
    int PlayState = 3;        // index into PlayStateText: 0 blink blank, 1 playing, 2 paused, 3 stopped
    bool IsPlaying = false;   // an entry was started and not stopped or run out; true while paused
    bool UserStopped = false; // STOP was pressed: the steps do not move on
    int MediaKind = -1;       // kind of the media last started: -1 not playable, 0 file, 2 CD track
    int TrackStart = 0;       // device position that stands for 0:00 of the entry playing
    int TrackLength = 0;      // length of the entry playing
    int PlayOrderIndex = -1;  // play-order position of the entry started last
    int PlayingItem = -1;     // row of the entry marked as playing
    QString PlayingPath;      // path of that entry

    // Play-list editing.
    bool EditingDescription = false;  // an "Edit description" in-place edit is open

    // The current play list.
    QString PlayListFile;     // the .Play file shown
    QString PlayListTitle;    // title last loaded or saved
    bool PlayListModified = false;
    int TotalPlayTimeMs = 0;  // sum of the entries' known lengths
};

// Texts of the state box, indexed by AppState::PlayState.
inline const char* const PlayStateText[4] = {"", "Playing", "Paused", "Stoped"};
