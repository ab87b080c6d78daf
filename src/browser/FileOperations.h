#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class Dialogs;
class FolderListingControl;
class DirTree;
class FileListModel;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QTreeView;
class Shell;
class ReplaceQuestion;
struct FileListRow;
struct UserSettings;

// The file browser's commands that change or hand over files and folders: make and remove a
// folder, rename and delete files, the shell's open, print, explore and properties, the file
// list's double-click, and copying or moving the rows dragged from the file list by a drop onto
// the folder tree (with the "Confirm" dialog for files that are already there).
//
// Commands that walk over several files take the files when they start and act on those only,
// and hold the listing meanwhile: a folder change during their questions lists the new folder
// only once they are done.
//
// File-system failures of make, delete, copy and move are not reported; a rename that fails
// says why. Copies and moves never lose data: the source stays whole until its copy is
// complete, and a replaced file goes only once the new one is in its place.
class FileOperations : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        DirTree* dirtree1;
        QTreeView* ListView1;   // shows `model`; the tree takes drags from it only
    };
    /// What plays a media row the file list's double-click opens: the play list's side.
    class MediaRowPlayer {
    public:
        virtual ~MediaRowPlayer() = default;
        /// Appends `row` to the play list and plays it.
        virtual void playMediaRow(const FileListRow& row) = 0;
    };

    FileOperations(const Widgets& widgets, FileListModel& model, Dialogs& dialogs, Shell& shell,
                   UserSettings& settings, FolderListingControl& listing, MediaRowPlayer& rowPlayer,
                   QObject* parent = nullptr);

    /// The "Confirm" dialog; until it is set, every conflict answers Cancel.
    void setConfirmDialog(ReplaceQuestion* form2) { form2_ = form2; }

    // Commands.
    void MKDIRExecute();
    void RMDIRExecute();
    void RENAMEExecute();
    /// The user accepted `text` as the new caption of row `index` (FileListModel::captionEdited,
    /// which the window connects through its error guard). Throws SonabelError (the
    /// old name stays) for a name that is not a plain file name or a rename the disk refuses.
    void ListView1Edited(int index, const QString& text);
    /// F8: after one question per file, moves each file picked to the trash; a file whose file
    /// system has no trash is deleted for good only after a second question. A row goes only
    /// when its file is gone; a file that could not be moved or deleted is named in a message.
    void DELETE2Execute() { DeleteSelectedFiles(); }
    void DeleteSelectedFiles();
    void PROPERTIESExecute();
    void EXPLORERExecute();
    void OPENExecute();
    void PRINTExecute();
    void ListView1DblClick();
    void OpenPlay1Click() { ListView1DblClick(); }

    // Drops onto the folder tree.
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

    /// Whether the shell took the request (the callers ignore it).
    bool ShowPropertiesOf(const QString& path);

    /// Selected rows of the file list, in list order.
    std::vector<int> selectedRows() const;
    /// Makes the folder `path` and every missing one above it (QDir::mkpath with the path's
    /// own bytes); nothing is reported.
    static void makeFolders(const QString& path);
    /// Copies of the selected rows, in list order: what a walk over the selection acts on.
    std::vector<FileListRow> selectedFiles() const;
    /// `folder` without its trailing "/" (the root "/" stays "/").
    static QString withoutTrailingSlash(const QString& folder);
    /// The folder above `folder` ("/a/b/" gives "/a/"; "/" stays "/").
    static QString parentFolder(const QString& folder);

private:
    // Holds the listing for its life (a throw releases it as well).
    class ListingHold {
    public:
        explicit ListingHold(FolderListingControl& listing);
        ~ListingHold();
        ListingHold(const ListingHold&) = delete;
        ListingHold& operator=(const ListingHold&) = delete;

    private:
        FolderListingControl& listing_;
    };

    const FileListRow* firstSelectedRow() const;
    /// The row listing `path` now; -1 when the list shows no such row.
    int rowOfPath(const QString& path) const;
    void unselectRow(int index);

    Widgets w_;
    FileListModel& model_;
    Dialogs& dialogs_;
    Shell& shell_;
    UserSettings& settings_;
    FolderListingControl& listing_;
    MediaRowPlayer& rowPlayer_;
    ReplaceQuestion* form2_ = nullptr;
};
