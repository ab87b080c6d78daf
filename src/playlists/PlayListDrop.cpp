// Drops onto the PlayList view: its own entries move, media files of the file list are added,
// files and folders from a file manager are inserted where they are dropped.
#include "browser/MediaFiles.h"
#include "core/AppState.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListCommands.h"
#include "playlists/PlayListLoading.h"

#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTreeView>

#include <algorithm>

bool PlayListCommands::PlayListDragOver(const QObject* source) const {
    return source && (source == w_.PlayList || source == w_.ListView1);
}

void PlayListCommands::PlayListDragDrop(const QObject* source, const QPoint& pos) {
    if (!PlayListDragOver(source)) return;
    // Dragged entries are the selection of the list shown: when a pending change replaces it,
    // they are gone with it and nothing moves. Dragged files join the list chosen last.
    gate_.run(source == w_.PlayList ? ActsOn::PlayListSelection : ActsOn::PlayList,
              [&] { dropRows(source, pos); });
}

void PlayListCommands::dropRows(const QObject* source, const QPoint& pos) {
    if (source == w_.PlayList) {
        const QModelIndex target = w_.PlayList->indexAt(pos);
        MoveFirstSelectedBefore(target.isValid() ? target.row() : current_.model().count());
    } else if (source == w_.ListView1) {
        loading_.AddSelectedFileRows();
    }
}

bool PlayListCommands::fromOutside(const QDropEvent* event) {
    if (event->source() || !event->mimeData()->hasUrls()) return false;
    return !LocalPathsOf(event->mimeData()->urls()).isEmpty();
}

void PlayListCommands::PlayListDropFiles(const QStringList& paths, const QPoint& pos) {
    // Settled first, the row under the point is one of the list chosen last.
    gate_.run(ActsOn::PlayList, [&] {
        const QModelIndex target = w_.PlayList->indexAt(pos);
        loading_.AddFilesAt(MediaFilesOf(paths), target.isValid() ? target.row() : -1, false);
    });
}

void PlayListCommands::MoveFirstSelectedBefore(int targetRow) {
    const int from = firstSelectedRow();
    if (from < 0) return;
    std::vector<PlayListEntry> entries = current_.model().entries();
    const int count = int(entries.size());
    const int at = std::clamp(targetRow, 0, count);
    // The entry is inserted before the target with every field, then its old place goes.
    const PlayListEntry moved = entries[size_t(from)];
    entries.insert(entries.begin() + at, moved);
    entries.erase(entries.begin() + (from < at ? from : from + 1));
    const int landed = from < at ? at - 1 : at;
    current_.model().setEntries(std::move(entries));
    const QModelIndex now = current_.model().index(landed, 0);
    w_.PlayList->selectionModel()->setCurrentIndex(
        now, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    w_.PlayList->setFocus();
}
