// Moving and copying entries of the current play list into another play list by dropping them
// on its node in the library tree, and adding files dragged from the file list.
#include "playlists/LibraryTransfer.h"

#include "browser/FileListModel.h"
#include "core/AppState.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/Library.h"
#include "playlists/LibraryTree.h"
#include "playlists/PlayListEditing.h"
#include "playlists/PlayListFile.h"
#include "playlists/PlayListLoading.h"

#include <QDropEvent>
#include <QTreeView>

LibraryTransfer::LibraryTransfer(AppState& state, CommandGate& gate, Library& library,
                                 CurrentPlayList& current, PlayListEditing& editing,
                                 PlayListLoading& loading, Widgets widgets, QObject* parent)
    : QObject(parent), state_(state), gate_(gate), library_(library), current_(current),
      editing_(editing), loading_(loading), ui_(widgets) {
    if (QTreeView* tree = ui_.TreeView1) {
        tree->setAcceptDrops(true);
        tree->viewport()->setAcceptDrops(true);
        tree->viewport()->installEventFilter(this);
    }
}

bool LibraryTransfer::TreeView1DragOver(const QObject* source) const {
    return source && (source == ui_.PlayList || source == ui_.ListView1);
}

void LibraryTransfer::TreeView1DragDrop(const QObject* source, QPoint pos,
                                        Qt::KeyboardModifiers modifiers, const QMimeData* data) {
    if (!TreeView1DragOver(source)) return;
    // Before the start-up tree stands only its root is shown: the drop was aimed at the root.
    const bool rootAlone = library_.treePending();
    // Dragged entries are the selection of the list shown: when a pending change replaces it,
    // they are gone with it and nothing moves. Dragged files join the list chosen last.
    gate_.run(source == ui_.PlayList ? ActsOn::PlayListSelection : ActsOn::PlayList,
              [&] { dropOnNode(source, pos, modifiers, data, rootAlone); });
}

void LibraryTransfer::dropOnNode(const QObject* source, QPoint pos,
                                 Qt::KeyboardModifiers modifiers, const QMimeData* data,
                                 bool rootAlone) {
    LibraryTreeModel& model = library_.model();
    const LibraryNode* target = rootAlone      ? model.root()
                                : ui_.TreeView1 ? model.node(ui_.TreeView1->indexAt(pos))
                                                : nullptr;
    if (!target) target = library_.selectedNode();
    const QString file = NodePlayListFile(state_.PlayListDir, target);
    if (source == ui_.ListView1) {
        const std::vector<FileListRow> files = FileRowsMimeData::rowsOf(data);
        if (file != state_.PlayListFile) AppendFilesToPlayListFile(file, files);
        else loading_.AddFileRows(files);
        return;
    }
    if (file == state_.PlayListFile) return;
    AppendEntriesToPlayListFile(file, !(modifiers & Qt::ControlModifier));
}

void LibraryTransfer::AppendEntriesToPlayListFile(const QString& file, bool move) {
    const std::vector<int> rows = editing_.SelectedRows();
    if (rows.empty()) return;
    std::vector<PlayListEntry> entries;
    entries.reserve(rows.size());
    for (int row : rows) entries.push_back(current_.model().entry(row));
    // Throws, naming the file, when the entries cannot land where the list is read; they then
    // stay where they are.
    AppendToPlayListFile(file, entries);
    if (move) editing_.Deleteitem1Click();
}

void LibraryTransfer::AppendFilesToPlayListFile(const QString& file,
                                                const std::vector<FileListRow>& files) {
    if (files.empty()) return;
    // Measured and checked as for a drop onto the play list.
    const std::vector<PlayListEntry> entries = loading_.EntriesForMediaFiles(files);
    if (!entries.empty()) AppendToPlayListFile(file, entries);
}

bool LibraryTransfer::eventFilter(QObject* watched, QEvent* event) {
    if (!ui_.TreeView1 || watched != ui_.TreeView1->viewport()) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(event);
        if (TreeView1DragOver(e->source())) e->acceptProposedAction();
        else e->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QObject* source = e->source();
        if (!TreeView1DragOver(source)) {
            e->ignore();
            return true;
        }
        const QPoint pos = e->position().toPoint();
        const Qt::KeyboardModifiers modifiers = e->modifiers();
        // Reported as a copy: the moved entries leave the play list through Deleteitem1Click,
        // never through the dragging view.
        e->setDropAction(Qt::CopyAction);
        e->accept();
        TreeView1DragDrop(source, pos, modifiers, e->mimeData());
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
