#pragma once
#include "playlists/BackgroundRead.h"
#include "playlists/LengthMeasurement.h"
#include "playlists/PlayListFile.h"
#include "playlists/PlayListModel.h"

#include <QObject>
#include <QString>

#include <exception>
#include <memory>
#include <vector>

struct AppState;
class PlayControl;
class QLabel;
class QLineEdit;
class QTreeView;

// The current play list: which .Play file is shown, loading it into the PlayList view, and
// writing it back. Owns the view's model (and with it the total play time, which
// pnTotalPlayTime shows whenever it changes). Tells the player when its file is in a loaded
// list; owns PlayListFile and PlayListTitle of AppState. Its model owns PlayListModified
// (PlayListModel::modified()): a load and a completed save clear it.
class CurrentPlayList : public QObject {
    Q_OBJECT
public:
    /// Puts its model on `playList` and watches `edPlayTitle` for typing.
    CurrentPlayList(AppState& state, QTreeView* playList, QLineEdit* edPlayTitle,
                    QLabel* pnTotalPlayTime, QObject* parent = nullptr);

    /// The player whose entry a loaded list marks and follows. It plays from this list's
    /// model, so it is made after the list and attached once, before any list is loaded;
    /// a load without it throws.
    void attach(PlayControl& player);

    PlayListModel& model() { return model_; }
    const PlayListModel& model() const { return model_; }
    /// The background measurement of the entries' lengths; a list loaded from a file, or
    /// the list closed, drops what it has not measured. A length it learns marks the list
    /// modified.
    LengthMeasurement& lengths() { return lengths_; }
    /// Measures in the background the entries of the list just shown whose length is 0 (a close
    /// or a switch came before they were measured), but for files that were missing at the
    /// load. Starts in a later turn of the event loop, so start-up's list waits for the
    /// settings and the window's first show; dropped when another list is shown or the
    /// measurement is cancelled meanwhile. Every list shown passes through it (showLoaded).
    void MeasureUnknownLengths();

    /// Makes the .Play file at `path` the current play list: entries, title, total, the marks of
    /// missing files and of the player's (last) entry, the selection of PlayOrderIndex's row; the
    /// list is not modified. A missing file is an empty list titled "untitled". Throws SonabelError
    /// when the file exists but cannot be read; then nothing changes (the shown list, its file
    /// and PlayListModified stay as they were).
    /// The caller then shows the title with ShowPlayListTitle().
    void LoadPlayListFile(const QString& path);
    /// LoadPlayListFile with the file read on a worker thread (a large list at start-up or at a
    /// switch in the library): the
    /// list shown stays as it is until FinishLoading shows the one read. Until then the list
    /// counts as unread: every save settles first (SavePlayListIfModified), so the list shown
    /// before is never written over the file; a LoadPlayListFile in between supersedes the
    /// read. The read is held (shown only when waited for) until releaseLoading().
    void LoadPlayListFileInBackground(const QString& path);
    /// Drops a background read still to be shown; the list shown stays current.
    void dropLoading();
    /// A list read in the background is yet to be shown.
    bool loadPending() const { return background_.pending(); }
    /// Waits for the background read and shows its list as LoadPlayListFile does, title
    /// included; nothing when none is pending. A file that could not be read throws the
    /// message LoadPlayListFile throws; the list shown stays, and when no file was current the
    /// empty list is bound to that file (its saves are then refused with a message naming
    /// it), as at a start-up whose root list cannot be read.
    void FinishLoading();
    /// The background read may be shown as soon as it is in: loaded() then asks for it.
    void releaseLoading() { background_.release(); }
    /// Writes the entries and PlayListTitle to `path`. Throws SonabelError (naming the entry or
    /// the file) when it cannot; the old file stays whole.
    void SavePlayListFile(const QString& path);
    /// When the list is modified: takes the title from edPlayTitle and saves to PlayListFile,
    /// which clears the mark. A failed save throws and leaves the list modified.
    void SavePlayListIfModified();

    /// Puts PlayListTitle into edPlayTitle without counting it as the user's edit.
    void ShowPlayListTitle();
    /// pnTotalPlayTime := FormatTotalPlayTime(the model's TotalPlayTimeMs).
    void ShowTotalPlayTime();

    /// The title box changed: the play list is modified, unless the program fills the box.
    void edPlayTitleChange();

signals:
    /// The background read is in: its owner shows it with FinishLoading (and reports a failure).
    void loaded();
    /// The list just shown holds entries of unknown length (`jobs`), to be measured in the
    /// background as a load's are (when ReadTimeInPlayList is on and a device measures).
    void unknownLengthsShown(std::vector<LengthMeasurement::Job> jobs);

private:
    void showLoaded(const QString& path, PlayListFileContent content);

    AppState& state_;
    QTreeView* playList_;
    QLineEdit* edPlayTitle_;
    QLabel* pnTotalPlayTime_;
    PlayControl* player_ = nullptr;
    PlayControl& player() const;
    PlayListModel model_;
    LengthMeasurement lengths_{model_};
    bool fillingTitle_ = false;  // the title guard
    struct BackgroundResult {
        QString path;
        PlayListFileContent content;
        std::exception_ptr error;
    };
    BackgroundRead background_;
    std::shared_ptr<BackgroundResult> backgroundResult_;
};
