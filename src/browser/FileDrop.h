#pragma once
#include <QObject>
#include <QString>

#include <vector>

class Dialogs;
class DirTree;
class FileListModel;
class FolderListingControl;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QTreeView;
class ReplaceQuestion;
struct FileListRow;

// Drops of file-list rows onto the folder tree: the files of the rows dragged are moved into
// the folder dropped on, or copied with Ctrl, with the "Confirm" dialog for files that are
// already there. The walk holds the listing meanwhile and lists the folder again when it is
// done. Copies and moves never lose data: the source stays whole until its copy is complete,
// and a replaced file goes only once the new one is in its place; their failures are not
// reported.
class FileDrop {
public:
    struct Widgets {
        DirTree* dirtree1;
        QTreeView* ListView1;   // shows `model`; the tree takes drags from it only
    };

    FileDrop(const Widgets& widgets, FileListModel& model, Dialogs& dialogs,
             FolderListingControl& listing);

    /// The "Confirm" dialog; until it is set, every conflict answers Cancel.
    void setConfirmDialog(ReplaceQuestion* form2) { form2_ = form2; }

    void dirtree1DragOver(QDragMoveEvent* event);
    void dirtree1DragDrop(QDropEvent* event);
    /// Whether the folder tree takes a drag from `source`: only from the file list (entries of
    /// the play list are no files to copy or move there).
    bool TakesDragFrom(const QObject* source) const;
    /// A drop of `data` from `source` onto the folder `target`: moves the files of the dragged
    /// rows there, or copies them with Ctrl. Drags the tree does not take change nothing.
    void DropOnFolder(const QObject* source, const QMimeData* data, const QString& target,
                      Qt::KeyboardModifiers modifiers);
    /// Shows Form2 with the two paths; the answer code (6, 10, 7, 9 or 2).
    int ConfirmReplace(const QString& source, const QString& destination);
    /// Copies or moves the files of `rows` into `target`, then lists the folder again. An empty
    /// target, and files already in the target folder, change nothing. A file answered No
    /// loses its selection; Cancel ends the walk without listing again.
    void CopyOrMoveFiles(const std::vector<FileListRow>& rows, const QString& target, bool move);

private:
    void unselectRow(int index);

    Widgets w_;
    FileListModel& model_;
    Dialogs& dialogs_;
    FolderListingControl& listing_;
    ReplaceQuestion* form2_ = nullptr;
};
