#pragma once
#include "playlists/LengthMeasurement.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class CurrentPlayList;
class Dialogs;
class FileListModel;
class PlayControl;
class PlayerDevice;
class QLabel;
class QTreeView;
struct AppState;
struct FileListRow;
struct PlayListEntry;
struct UserSettings;

// Filling the current play list from the file list: "Load playlist" and "Append playlist"
// (every listed media file, in the list's order), rows added by a drop or a double-click, and
// files from outside. The entries are added at once; when ReadTimeInPlayList is on, their
// lengths are measured in the background (CurrentPlayList::lengths(): headers on worker
// threads, other files on the second player device) and fill the Time column and the total as
// they come. The entries of length 0 in a list shown are measured the same way
// (CurrentPlayList::MeasureUnknownLengths). While more than ProgressFromFiles files are
// measured, pnTotalPlayTime shows "Reading lengths: done of total files"; the total once the
// last is in. The double-click's single entry is measured at once, before it plays.
//
// A file whose path holds CR, LF, NUL or bytes that are not UTF-8 (FileNames.h) cannot be
// stored in a .Play file, which is UTF-8 text: it is not added, and one message per command
// names the skipped files (such bytes shown as "\xE9").
// A change of list the library still delays completes before any command here changes the
// current list.
class PlayListLoading : public QObject {
    Q_OBJECT
public:
    /// `slave` measures lengths (may be null: every length is 0). `fileList` and `ListView1`
    /// are the file list's rows and view; `playList` is the PlayList view; `player` starts
    /// the entries it adds to play.
    PlayListLoading(AppState& state, UserSettings& settings, Dialogs& dialogs, CurrentPlayList& current,
                    PlayControl& player, QTreeView* playList, QLabel* pnTotalPlayTime,
                    const FileListModel& fileList, QTreeView* ListView1, PlayerDevice* slave,
                    QObject* parent = nullptr);

    /// Saves the play list first (a failed save throws and nothing changes), then replaces
    /// (append false) or extends the entries with the file list's media rows.
    void LoadFolderIntoPlayList(bool append);
    void LOADExecute();
    void APPENDExecute();
    /// Appends one entry for `row`, its length measured at once (the model's total and
    /// modified mark follow). Returns false (and adds nothing) when
    /// the row's path cannot be stored in a play list; the caller tells the user.
    bool AddFileListRowToPlayList(const FileListRow& row);
    /// Adds each selected media row of the file list, in list order (a drop onto PlayList).
    void AddSelectedFileRows();
    /// Adds the media files among `rows`, in their order, and marks the play list modified
    /// when any was added; names the files that cannot be stored.
    void AddFileRows(const std::vector<FileListRow>& rows);
    /// Entries for the media files among `rows`, their lengths measured at once (they go into
    /// another play list's file, not into the list shown); names the files that cannot be stored and leaves them out.
    std::vector<PlayListEntry> EntriesForMediaFiles(const std::vector<FileListRow>& rows);
    /// The file list's double-click on a media row: the row becomes the last entry and plays.
    void AppendAndPlayRow(const FileListRow& row);

    /// Files handed over from outside (the command line, a file manager's drop): adds the
    /// media files among `paths` before row `at` (-1: at the end) as one change, marks the
    /// play list modified and shows the new total; names the paths a play list cannot store.
    /// With `play`, the first added entry plays as the double-click's entry does. Returns the
    /// number of entries added.
    int AddFilesAt(const QStringList& paths, int at, bool play);

    /// True when `path` can be stored in a play list (no CR, LF, NUL or bytes that are not
    /// UTF-8).
    static bool StorablePath(const QString& path);
    /// Measurements of more files than this show their progress.
    static constexpr int ProgressFromFiles = 200;

private:
    /// An entry for `row` with length 0 (measured in the background).
    PlayListEntry entryFor(const FileListRow& row);
    /// An entry for `row` with its length measured at once (measure()).
    PlayListEntry measuredEntryFor(const FileListRow& row);
    /// Hands the lengths of rows first .. first+count-1 to the background measurement when
    /// ReadTimeInPlayList is on.
    void measureInBackground(int first, int count);
    /// Hands `jobs` to the background measurement when ReadTimeInPlayList is on.
    void measureInBackground(std::vector<LengthMeasurement::Job> jobs);
    /// "Reading lengths: done of total files" in pnTotalPlayTime, for measurements of many files.
    void showProgress(int done, int total);
    /// Measures one file on the slave device (the UI thread); 0 when it cannot.
    int measure(const QString& path);
    void reportSkipped(const QStringList& paths);

    AppState& state_;
    UserSettings& settings_;
    Dialogs& dialogs_;
    CurrentPlayList& current_;
    PlayControl& player_;
    QTreeView* playList_;
    QLabel* pnTotalPlayTime_;
    const FileListModel& fileList_;
    QTreeView* listView1_;
    PlayerDevice* slave_;
};
