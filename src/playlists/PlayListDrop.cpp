// Drops onto the PlayList view: its own entries move, media files of the file list are added,
// files and folders from a file manager are inserted where they are dropped.
#include "playlists/PlayListDrop.h"

#include "browser/MediaFiles.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListEditing.h"
#include "playlists/PlayListLoading.h"

#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTreeView>

#include <algorithm>

PlayListDrop::PlayListDrop(CommandGate& gate, CurrentPlayList& current, PlayListEditing& editing,
                           PlayListLoading& loading, const Widgets& widgets, QObject* parent)
    : QObject(parent), gate_(gate), current_(current), editing_(editing), loading_(loading),
      w_(widgets) {
    QTreeView* view = w_.PlayList;
    view->setAcceptDrops(true);
    view->setDragDropMode(QAbstractItemView::DragDrop);
    view->setDefaultDropAction(Qt::CopyAction);
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
}

bool PlayListDrop::PlayListDragOver(const QObject* source) const {
    return source && (source == w_.PlayList || source == w_.ListView1);
}

void PlayListDrop::PlayListDragDrop(const QObject* source, const QPoint& pos) {
    if (!PlayListDragOver(source)) return;
    // Dragged entries are the selection of the list shown: when a pending change replaces it,
    // they are gone with it and nothing moves. Dragged files join the list chosen last.
    gate_.run(source == w_.PlayList ? ActsOn::PlayListSelection : ActsOn::PlayList,
              [&] { dropRows(source, pos); });
}

void PlayListDrop::dropRows(const QObject* source, const QPoint& pos) {
    if (source == w_.PlayList) {
        const QModelIndex target = w_.PlayList->indexAt(pos);
        MoveFirstSelectedBefore(target.isValid() ? target.row() : current_.model().count());
    } else if (source == w_.ListView1) {
        loading_.AddSelectedFileRows();
    }
}

bool PlayListDrop::fromOutside(const QDropEvent* event) {
    if (event->source() || !event->mimeData()->hasUrls()) return false;
    return !LocalPathsOf(event->mimeData()->urls()).isEmpty();
}

void PlayListDrop::PlayListDropFiles(const QStringList& paths, const QPoint& pos) {
    // Settled first, the row under the point is one of the list chosen last.
    gate_.run(ActsOn::PlayList, [&] {
        const QModelIndex target = w_.PlayList->indexAt(pos);
        loading_.AddFilesAt(MediaFilesOf(paths), target.isValid() ? target.row() : -1, false);
    });
}

void PlayListDrop::MoveFirstSelectedBefore(int targetRow) {
    const std::vector<int> selected = editing_.SelectedRows();
    if (selected.empty()) return;
    const int from = selected.front();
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

bool PlayListDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched != w_.PlayList->viewport()) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (PlayListDragOver(drag->source()) || fromOutside(drag)) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QObject* source = drop->source();
        if (fromOutside(drop)) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            const QStringList paths = LocalPathsOf(drop->mimeData()->urls());
            const QPoint pos = drop->position().toPoint();
            PlayListDropFiles(paths, pos);
            return true;
        }
        if (!PlayListDragOver(source)) {
            drop->ignore();
            return true;
        }
        // A copy: the dragging view must not remove rows of its own afterwards.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        const QPoint pos = drop->position().toPoint();
        PlayListDragDrop(source, pos);
        return true;
    }
    default:
        return false;
    }
}
