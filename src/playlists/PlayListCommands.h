#pragma once
#include "core/CommandGate.h"

#include <QObject>
#include <QString>
#include <QStringList>

class CurrentPlayList;
class Dialogs;
class PlayListEditing;
class PlayListLoading;
class QAction;
class QDropEvent;
class QMenu;
class QPoint;
class QTreeView;
class SourceFolderView;
struct AppState;
struct UserSettings;

// The play-list view's own commands and events: "Delete source file", "Edit description",
// "Find location...", "Go to source file", the entries' tips, the enabling of PopupMenu1's
// items, and drag and drop onto PlayList (reordering its entries; media files from the file
// list). Commands that need a selected entry do nothing without one; "the selected entry" is
// the first selected one from the top. Its events pass through the command gate, as the
// commands bound to actions do: a change of list the library still delays completes before any
// of them acts; those that act on the selected entries then stop.
class PlayListCommands : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QTreeView* PlayList;
        QTreeView* ListView1;  // drags from it add files
        QMenu* PopupMenu1;
        QAction* Edititem1;
        QAction* Deleteitem1;
        QAction* Deletesourcefile1;
    };
    /// Watches PlayList's viewport for presses, drags, drops and tips, its clicks, edits and
    /// menu; its events run through `gate`. "Go to source file" shows folders in `folders`.
    PlayListCommands(AppState& state, UserSettings& settings, Dialogs& dialogs, CommandGate& gate,
                     CurrentPlayList& current, PlayListEditing& editing, PlayListLoading& loading,
                     SourceFolderView& folders, const Widgets& widgets, QObject* parent = nullptr);

    void Deletesourcefile1Click();
    void Edititem1Click();
    /// An in-place edit of `row` was accepted (changed or not).
    void PlayListEdited(int row);
    /// A click on the view (the player watches the clicks and clears the flag as well).
    void PlayListClick();
    void Findfile1Click();
    void Gotosourcefile1Click();
    /// The tip of the entry at `row`: its Path, or only its file name without ShowFullpathInTip.
    QString PlayListInfoTip(int row) const;
    void PopupMenu1Popup();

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
    int firstSelectedRow() const;
    void dropRows(const QObject* source, const QPoint& pos);

    AppState& state_;
    UserSettings& settings_;
    Dialogs& dialogs_;
    CommandGate& gate_;
    CurrentPlayList& current_;
    PlayListEditing& editing_;
    PlayListLoading& loading_;
    SourceFolderView& folders_;
    Widgets w_;
};
