#pragma once
#include "core/CommandGate.h"

#include <QObject>
#include <QStringList>

class CurrentPlayList;
class PlayListEditing;
class PlayListLoading;
class QDropEvent;
class QPoint;
class QTreeView;

// Drops onto the PlayList view: its own entries move (the first selected one, to where it is
// dropped), media files dragged from the file list are added, files and folders from a file
// manager are inserted where they are dropped. Every drop passes through the command gate: a
// change of list the library still delays completes first, and a drag of entries whose list it
// replaces moves nothing.
class PlayListDrop : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QTreeView* PlayList;
        QTreeView* ListView1;  // drags from it add files
    };
    /// Makes PlayList take drops and watches its viewport's drags and drops.
    PlayListDrop(CommandGate& gate, CurrentPlayList& current, PlayListEditing& editing,
                 PlayListLoading& loading, const Widgets& widgets, QObject* parent = nullptr);

    /// Whether a drag from `source` may drop on PlayList: the play list or the file list.
    bool PlayListDragOver(const QObject* source) const;
    /// A drop at `pos` (viewport coordinates) of a drag from `source` (through the gate).
    void PlayListDragDrop(const QObject* source, const QPoint& pos);
    /// Files or folders dropped from outside the program (a file manager's text/uri-list) at
    /// `pos`: their media files are inserted before the entry under the point, or appended
    /// below the last entry (through the gate).
    void PlayListDropFiles(const QStringList& paths, const QPoint& pos);
    /// Whether a drag comes from outside the program and carries local files.
    static bool fromOutside(const QDropEvent* event);
    /// Moves the first selected entry to just before `targetRow` (at the end for the entry
    /// count or more), where it becomes selected and focused.
    void MoveFirstSelectedBefore(int targetRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dropRows(const QObject* source, const QPoint& pos);

    CommandGate& gate_;
    CurrentPlayList& current_;
    PlayListEditing& editing_;
    PlayListLoading& loading_;
    Widgets w_;
};
