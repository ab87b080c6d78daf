#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class Dialogs;
class DirTree;
class FileListModel;
class QDragMoveEvent;
class QDropEvent;
class QTreeView;
class QWidget;
class Shell;
class TForm2;
struct FileListRow;
struct TSettings;

// The file browser's commands that change or hand over files and folders: make and remove a
// folder, rename and delete files, the shell's open, print, explore and properties, the file
// list's double-click, and copying or moving the file list's selected rows by a drop onto the
// folder tree (with the "Confirm" dialog for files that are already there).
//
// File-system failures of make, delete, copy and move are not reported; a rename that fails
// says why. Copies and moves never lose data: the source stays whole until its copy is
// complete, and a replaced file goes only once the new one is in its place.
class FileOperations : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        DirTree* dirtree1;
        QTreeView* ListView1;   // shows `model`
        QWidget* PlayList;      // the other list view whose drags the tree takes
    };
    struct Hooks {
        /// Lists the tree's present folder again at once (FileBrowser::FolderTimerTimer).
        std::function<void()> refillList;
        /// A media row was double-clicked: append it to the play list and play it.
        std::function<void(const FileListRow&)> playMediaRow;
    };

    FileOperations(const Widgets& widgets, FileListModel& model, Dialogs& dialogs, Shell& shell,
                   TSettings& settings, QObject* parent = nullptr);

    Hooks hooks;
    /// The "Confirm" dialog; until it is set, every conflict answers Cancel.
    void setConfirmDialog(TForm2* form2) { form2_ = form2; }

    // Commands.
    void MKDIRExecute();
    void RMDIRExecute();
    void RENAMEExecute();
    /// The user accepted `text` as the new caption of row `index` (FileListModel::captionEdited,
    /// which the window connects through its error guard). Throws SonabelError (the
    /// old name stays) for a name that is not a plain file name or a rename the disk refuses.
    void ListView1Edited(int index, const QString& text);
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
    /// Shows Form2 with the two paths; the answer code (6, 10, 7, 9 or 2).
    int ConfirmReplace(const QString& source, const QString& destination);
    /// Copies (move false) or moves the selected rows' files into `target` (ending with "/").
    /// An empty target, and rows already in the target folder, change nothing.
    void CopyOrMoveRows(const QString& target, bool move);

    /// Whether the shell took the request (the callers ignore it).
    bool ShowPropertiesOf(const QString& path);

    /// Selected rows of the file list, in list order.
    std::vector<int> selectedRows() const;
    /// Makes the folder `path` and every missing one above it (QDir::mkpath with the path's
    /// own bytes); nothing is reported.
    static void makeFolders(const QString& path);
    /// `folder` without its trailing "/" (the root "/" stays "/").
    static QString withoutTrailingSlash(const QString& folder);
    /// The folder above `folder` ("/a/b/" gives "/a/"; "/" stays "/").
    static QString parentFolder(const QString& folder);

private:
    const FileListRow* firstSelectedRow() const;
    void unselectRow(int index);

    Widgets w_;
    FileListModel& model_;
    Dialogs& dialogs_;
    Shell& shell_;
    TSettings& settings_;
    TForm2* form2_ = nullptr;
};
