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

    // The play state (PlayState, IsPlaying, UserStopped, PlayOrderIndex, PlayingItem, the
    // track's length and position) lives in playback/Player; the total play time of the
    // current list in playlists/PlayListModel.

    // Play-list editing.
    bool EditingDescription = false;  // an "Edit description" in-place edit is open

    // The current play list.
    QString PlayListFile;     // the .Play file shown
    QString PlayListTitle;    // title last loaded or saved
    // PlayListModified is the current list's model's: PlayListModel::modified().
};
