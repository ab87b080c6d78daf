#pragma once
#include "core/CommandGate.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <vector>

struct AppState;
struct FileListRow;
class CurrentPlayList;
class Library;
class PlayListEditing;
class PlayListLoading;
class QMimeData;
class QTreeView;

// Drops onto the library tree TreeView1: the selected entries of the current play list move
// (or are copied, with Ctrl) into the play list of the node dropped on, and files dragged from
// the file list are added to it, their entries made as `loading` makes them for a drop onto the
// play list.
class LibraryTransfer : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QTreeView* TreeView1 = nullptr;
        QTreeView* PlayList = nullptr;    // the current play list (a list view)
        QTreeView* ListView1 = nullptr;   // the file list (a list view too)
    };

    /// Makes TreeView1 take drops and watches them; each runs through `gate`.
    LibraryTransfer(AppState& state, CommandGate& gate, Library& library, CurrentPlayList& current,
                    PlayListEditing& editing, PlayListLoading& loading, Widgets widgets,
                    QObject* parent = nullptr);

    /// A drag over the tree is accepted when it comes from a list view.
    bool TreeView1DragOver(const QObject* source) const;
    /// A drop at `pos` (viewport coordinates) on the tree, of a drag from `source` carrying
    /// `data`, onto the play list under the point (or the selected node's):
    /// - from PlayList: appends the current play list's selected entries, moving them without
    ///   Ctrl and copying with Ctrl; nothing for the current play list's own node;
    /// - from ListView1: adds the dragged files that have media extensions (the rows the drag
    ///   carries, not the selection of either list); on the current play list's own node they
    ///   join the current play list.
    /// Passes through the command gate: a change of list still pending completes first, and
    /// a drag of play-list entries whose list it replaces moves nothing.
    void TreeView1DragDrop(const QObject* source, QPoint pos, Qt::KeyboardModifiers modifiers,
                           const QMimeData* data = nullptr);
    /// Appends the selected entries of the current play list, first selected first, after
    /// the entries the .Play file at `file` is read with, and rewrites its "Count"
    /// (AppendToPlayListFile); with `move`, removes them from the current play list afterwards.
    /// A write that fails or is refused (a Count that hides entries of the file) throws, naming
    /// the file, and leaves the current play list as it was.
    void AppendEntriesToPlayListFile(const QString& file, bool move);
    /// Appends entries for the media files among `files` to the .Play file at `file`, where the
    /// list is read (AppendToPlayListFile, which refuses as above).
    void AppendFilesToPlayListFile(const QString& file, const std::vector<FileListRow>& files);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dropOnNode(const QObject* source, QPoint pos, Qt::KeyboardModifiers modifiers,
                    const QMimeData* data, bool rootAlone);

    AppState& state_;
    CommandGate& gate_;
    Library& library_;
    CurrentPlayList& current_;
    PlayListEditing& editing_;
    PlayListLoading& loading_;
    Widgets ui_;
};
