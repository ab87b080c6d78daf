#pragma once
#include <functional>

// What a user's command acts on, and so what must be complete before it runs.
enum class ActsOn {
    Nothing,            // neither list: runs at once
    PlayList,           // the current play list (adds to it, loads into it, plays from it, saves
                        // it, renames its folder): a switch or read still pending completes first
    PlayListSelection,  // the current play list's selected entries: as PlayList, and when that
                        // replaced the list shown, the command does not run (its selection
                        // belonged to the list gone)
    FileList,           // the file list's rows: a folder asked for and still being listed is
                        // listed whole first
    PlayListAndFileList,  // both PlayList and FileList
};

/// Whether `acts` needs the current play list settled.
constexpr bool settlesPlayList(ActsOn acts) {
    return acts == ActsOn::PlayList || acts == ActsOn::PlayListSelection ||
           acts == ActsOn::PlayListAndFileList;
}
/// Whether `acts` needs the file list's folder listed whole.
constexpr bool settlesFileList(ActsOn acts) {
    return acts == ActsOn::FileList || acts == ActsOn::PlayListAndFileList;
}

// The one door of every user's command: actions (keys, menus, tool bars, the tray, the
// media-player interface, the command line's control options), drops, double-clicks, the
// editors' commits, files handed over by another launch. Work still pending on what the command
// acts on (a library switch still waiting for its delay, a list or tree still read on a worker,
// a folder still being listed) completes first, so no command acts on, adds to, renames or saves
// a list on its way out, or takes part of a folder for the whole. The main window implements
// it; the floors below it take it in their constructors.
class CommandGate {
public:
    virtual ~CommandGate() = default;
    /// Completes what `acts` names, then runs `command`; both inside the error guard (a failure
    /// is shown and the rest skipped). False when the command failed or did not run.
    virtual bool run(ActsOn acts, const std::function<void()>& command) = 0;
};
