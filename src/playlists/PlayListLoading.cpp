/*
 * Turns file rows and outside paths into play-list entries, puts them into the current list's
 * model and sees that their lengths get measured. Rows pass the media-extension and StorablePath
 * checks, become entries of length 0 and enter the model in one change; only then are their rows
 * handed to the background measurement, which needs the keys the model gives. Where a length is
 * wanted at once, the slave device is asked synchronously instead. Paths refused by StorablePath
 * are gathered along the way and reported in one message at the end, when the list is already
 * complete.
 */
#include "playlists/PlayListLoading.h"

#include "browser/FileListModel.h"
#include "core/AppState.h"
#include "core/MediaKinds.h"
#include "core/UserSettings.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/FileNames.h"
#include "platform/PlayerDevice.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayControl.h"
#include "playlists/PlayListEntry.h"
#include "playlists/TimeFormat.h"
#include "playlists/TrackInfo.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTreeView>

#include <algorithm>
#include <cstdint>

PlayListLoading::PlayListLoading(AppState& state, UserSettings& settings, Dialogs& dialogs,
                                 CurrentPlayList& current, PlayControl& player,
                                 QTreeView* playList, QLabel* pnTotalPlayTime,
                                 const FileListModel& fileList, QTreeView* ListView1,
                                 PlayerDevice* slave, QObject* parent)
    : QObject(parent), state_(state), settings_(settings), dialogs_(dialogs), current_(current),
      player_(player),
      playList_(playList), pnTotalPlayTime_(pnTotalPlayTime), fileList_(fileList),
      listView1_(ListView1), slave_(slave) {
    LengthMeasurement& lengths = current_.lengths();
    // The two connections share one label: progress writes its count over the total, and finished
    // has the total shown again.
    connect(&lengths, &LengthMeasurement::progress, this, &PlayListLoading::showProgress);
    connect(&lengths, &LengthMeasurement::finished, &current_, &CurrentPlayList::ShowTotalPlayTime);
    // The unknown lengths of a list shown are measured as a load's are.
    connect(&current_, &CurrentPlayList::unknownLengthsShown, this,
            [this](std::vector<LengthMeasurement::Job> jobs) {
                measureInBackground(std::move(jobs));
                // The call above starts nothing when there is no slave device, the setting is off
                // or the job list is empty, so the progress text depends on a measurement really
                // running.
                if (current_.lengths().busy())
                    showProgress(current_.lengths().done(), current_.lengths().total());
            });
}

bool PlayListLoading::StorablePath(const QString& path) {
    // A .Play file is UTF-8 text: a name's bytes that are not UTF-8 would come back as
    // other characters, naming a file that does not exist.
    return !path.contains('\r') && !path.contains('\n') && !path.contains(QChar(0)) &&
           !FileNames::holdsRawBytes(path);
}

// Serves both the entries measured at once and, as the fallback handed to the background
// measurement, the files whose headers did not give a length. It blocks until the device answers.
int PlayListLoading::measure(const QString& path) {
    if (!slave_ || !settings_.ReadTimeInPlayList) return 0;
    try {
        return ProbeLength(*slave_, settings_, path);
    } catch (const SonabelError&) {
        return 0;  // a file whose length cannot be read is added with length 0
    }
}

// The description starts as the bare file name, while Path keeps the full path. Key is not set
// here, as the model gives one when the entry goes in.
PlayListEntry PlayListLoading::entryFor(const FileListRow& row) {
    PlayListEntry e;
    e.Description = row.FileName;
    e.Image = ImageOrdinary;
    e.LengthMs = 0;  // measured in the background
    e.Path = row.FullPath;
    return e;
}

PlayListEntry PlayListLoading::measuredEntryFor(const FileListRow& row) {
    PlayListEntry e = entryFor(row);
    e.LengthMs = measure(row.FullPath);
    return e;
}

// Must run after the rows are in the model, since each job takes its key from there. The loop also
// stops at the model's end, so a range reaching past it is cut short: first 8 and count 5 in a
// list of 10 give jobs for rows 8 and 9.
void PlayListLoading::measureInBackground(int first, int count) {
    if (!slave_ || !settings_.ReadTimeInPlayList || count <= 0) return;
    const PlayListModel& model = current_.model();
    std::vector<LengthMeasurement::Job> jobs;
    jobs.reserve(size_t(count));
    // The key names the entry even if rows are inserted above it before its length arrives; the
    // row number is only where it stood when the job was made.
    for (int row = first; row < first + count && row < model.count(); ++row)
        jobs.push_back({model.entry(row).Key, row, model.entry(row).Path});
    measureInBackground(std::move(jobs));
}

void PlayListLoading::measureInBackground(std::vector<LengthMeasurement::Job> jobs) {
    // The conditions are tested here again because the unknownLengthsShown connection calls this
    // overload directly.
    if (!slave_ || !settings_.ReadTimeInPlayList || jobs.empty()) return;
    // Asked here, on the UI thread: a device made at its first use is made now.
    const PlayerDevice::HeaderLengthReader headers = slave_->headerLengthReader();
    // As ProbeLength decides, without the device: only media files are measured, and a file
    // that cannot be read has length 0; what the headers do not tell goes to the device.
    auto worker = [headers](const QString& path) {
        // Errors end inside the worker as length 0, so one unreadable file does not stop the rest.
        // The lambda captures only the header reader, not this object, and so touches no member
        // from another thread.
        try {
            if (MediaKindOf(path) != MediaKindFile) return 0;
            return headers ? headers(path) : -1;
        } catch (const SonabelError&) {
            return 0;
        }
    };
    current_.lengths().measure(std::move(jobs), worker,
                               [this](const QString& path) { return measure(path); });
}

void PlayListLoading::showProgress(int done, int total) {
    // With 199 files the label keeps showing the total; from 200 on it shows the count.
    if (total < ProgressFromFiles) return;  // the total follows the lengths as they come
    pnTotalPlayTime_->setText(
        QStringLiteral("Reading lengths: %1 of %2 files").arg(done).arg(total));
}

bool PlayListLoading::AddFileListRowToPlayList(const FileListRow& row) {
    if (!StorablePath(row.FullPath)) return false;
    // The length is measured before the entry is appended, so the model's total is right with this
    // one change and no background job is needed.
    current_.model().appendEntries({measuredEntryFor(row)});  // the total follows the entries
    return true;
}

void PlayListLoading::reportSkipped(const QStringList& paths) {
    if (paths.isEmpty()) return;
    QString text = paths.size() == 1
                       ? "This file was not added to the play list, because its name holds a line "
                         "break, a NUL character or bytes that are not UTF-8 text, which a play "
                         "list cannot store:"
                       : "These files were not added to the play list, because their names hold "
                         "line breaks, NUL characters or bytes that are not UTF-8 text, which a "
                         "play list cannot store:";
    // At most ten names are listed, to keep the message box a usable size: 13 skipped paths give
    // ten lines and "... and 3 more".
    constexpr int shown = 10;
    for (int i = 0; i < std::min<int>(shown, int(paths.size())); ++i) {
        QString visible = FileNames::escaped(paths[i]);  // such bytes as \xE9
        // Line breaks and NULs are written out as visible escapes, so each file takes one line of
        // the message.
        visible.replace('\r', "\\r").replace('\n', "\\n").replace(QChar(0), "\\0");
        text += "\n" + visible;
    }
    if (paths.size() > shown) text += QStringLiteral("\n... and %1 more").arg(paths.size() - shown);
    dialogs_.messageBox(text, "Warning", MsgIcon::Information, MsgButtons::Ok);
}

void PlayListLoading::LoadFolderIntoPlayList(bool append) {
    current_.SavePlayListIfModified();  // throws: nothing is loaded

    // The rows to add, in the list's shown order, whatever is selected.
    std::vector<const FileListRow*> media;
    QStringList skipped;
    for (const FileListRow& row : fileList_.rows()) {
        // Files that are not media are passed over silently; only media files with an unstorable
        // path count as skipped.
        if (!HasMediaExtension(row.FullPath)) continue;
        if (!StorablePath(row.FullPath)) skipped << row.FullPath;
        else media.push_back(&row);
    }
    const std::vector<FileListRow> rows = [&] {
        std::vector<FileListRow> copy;  // the file list may be refilled while the window paints
        copy.reserve(media.size());
        for (const FileListRow* r : media) copy.push_back(*r);
        return copy;
    }();

    // The former state is kept and put back, so a caller that already holds painting still holds
    // it afterwards.
    const bool painting = playList_->updatesEnabled();
    playList_->setUpdatesEnabled(false);
    if (!append) {
        current_.lengths().cancel();  // a measurement of the old entries has no row to fill
        current_.model().clear();
    }

    std::vector<PlayListEntry> added;
    added.reserve(rows.size());
    for (const FileListRow& row : rows) added.push_back(entryFor(row));
    // Taken after the optional clear: 0 for a replacement, the old length for an append. With 12
    // old entries and 3 new ones, rows 12 to 14 are measured.
    const int first = current_.model().count();
    current_.model().appendEntries(std::move(added));
    measureInBackground(first, int(rows.size()));

    if (settings_.Shuffle) player_.BuildPlayOrder(false);  // painting is held already
    playList_->setUpdatesEnabled(painting);

    // Entries added marked the list modified; a replacement by none leaves it unmarked.
    if (rows.empty() && settings_.WarningEmpty && skipped.isEmpty())
        dialogs_.messageBox("There are no files in any multimedia formats to load into playlist.",
                            "Warning", MsgIcon::Information, MsgButtons::Ok);
    if (current_.lengths().busy()) showProgress(current_.lengths().done(), current_.lengths().total());
    else current_.ShowTotalPlayTime();
    reportSkipped(skipped);
}

void PlayListLoading::LOADExecute() {
    LoadFolderIntoPlayList(false);
    if (current_.model().count() == 0 || !settings_.AutoStartPlay) return;
    // The order's first entry, so that one pass reaches every entry (with Shuffle on it need
    // not be the first row).
    const int row = std::max(0, player_.firstEntryRow());
    const QModelIndex first = current_.model().index(row, 0);
    playList_->selectionModel()->setCurrentIndex(
        first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    playList_->setFocus();
    player_.ClearUserStopped();
    player_.PlayEntryFirst(row);
}

void PlayListLoading::APPENDExecute() {
    LoadFolderIntoPlayList(true);
    // Appending starts nothing to play, but it clears the user's stop just as a load that starts
    // playing does.
    player_.ClearUserStopped();
}

void PlayListLoading::AddSelectedFileRows() {
    std::vector<int> picked;
    for (const QModelIndex& i : listView1_->selectionModel()->selectedRows())
        if (i.row() < fileList_.count()) picked.push_back(i.row());
    // The selection model promises no order, so the rows are sorted to follow the file list. A row
    // at or past the list's count was dropped above, before it could be used as an index.
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    std::vector<FileListRow> rows;
    for (int r : picked) rows.push_back(fileList_.row(r));
    AddFileRows(rows);
}

void PlayListLoading::AddFileRows(const std::vector<FileListRow>& rows) {
    QStringList skipped;
    std::vector<PlayListEntry> added;
    for (const FileListRow& row : rows) {
        if (!HasMediaExtension(row.FullPath)) continue;
        if (StorablePath(row.FullPath)) added.push_back(entryFor(row));
        else skipped << row.FullPath;
    }
    if (!added.empty()) {
        const int first = current_.model().count();
        // The count is read before the vector is moved from, as its size can't be relied on
        // afterwards.
        const int count = int(added.size());
        current_.model().appendEntries(std::move(added));
        measureInBackground(first, count);
    }
    current_.ShowTotalPlayTime();
    reportSkipped(skipped);
}

std::vector<PlayListEntry> PlayListLoading::EntriesForMediaFiles(const std::vector<FileListRow>& rows) {
    std::vector<PlayListEntry> entries;
    QStringList skipped;
    for (const FileListRow& row : rows) {
        if (!HasMediaExtension(row.FullPath)) continue;
        if (!StorablePath(row.FullPath)) {
            skipped << row.FullPath;
            continue;
        }
        entries.push_back(measuredEntryFor(row));  // for a file, not for the list shown
    }
    reportSkipped(skipped);
    return entries;
}

// Unlike the folder and drop commands, this does not test for a media extension; the caller passes
// a media row.
void PlayListLoading::AppendAndPlayRow(const FileListRow& row) {
    if (!StorablePath(row.FullPath)) {
        reportSkipped({row.FullPath});
        return;
    }
    player_.UnmarkPlayingItem();
    AddFileListRowToPlayList(row);
    current_.ShowTotalPlayTime();
    // The entry was appended, so the last row is the new one.
    const int last = current_.model().count() - 1;
    if (last >= 0) player_.PlayEntryFirst(last);
}

int PlayListLoading::AddFilesAt(const QStringList& paths, int at, bool play) {
    std::vector<PlayListEntry> added;
    QStringList skipped;
    for (const QString& path : paths) {
        if (!HasMediaExtension(path)) continue;
        if (!StorablePath(path)) {
            skipped << path;
            continue;
        }
        FileListRow row;
        row.FileName = QFileInfo(path).fileName();
        row.FullPath = path;
        added.push_back(entryFor(row));
    }
    const int count = int(added.size());
    if (count > 0) {
        const int end = current_.model().count();
        // A negative position or one past the end means the end: in a list of 5 rows, -1 and 9
        // both give 5, while 2 stays 2.
        const int first = at < 0 || at > end ? end : at;
        if (play) player_.UnmarkPlayingItem();
        current_.model().insertEntries(first, std::move(added));
        measureInBackground(first, count);
        // The player hears of the insertion once the rows exist and before PlayEntryFirst, so its
        // own record of the list matches when play starts.
        player_.EntriesInserted(first, count);
        current_.ShowTotalPlayTime();
        if (play) player_.PlayEntryFirst(first);
    }
    reportSkipped(skipped);
    return count;
}
