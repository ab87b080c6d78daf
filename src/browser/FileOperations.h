#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class Dialogs;
class FolderListingControl;
class DirTree;
class FileListModel;
class QTreeView;
class Shell;
struct FileListRow;
struct UserSettings;

// The file browser's commands that change or hand over files and folders: make and remove a
// folder, rename and delete files, the shell's open, print, explore and properties, the file
// list's double-click. Drops onto the folder tree are FileDrop's.
//
// Commands that walk over several files take the files when they start and act on those only,
// and hold the listing meanwhile: a folder change during their questions lists the new folder
// only once they are done.
//
// File-system failures of make and delete are not reported; a rename that fails says why.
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
    const FileListRow* firstSelectedRow() const;

    Widgets w_;
    FileListModel& model_;
    Dialogs& dialogs_;
    Shell& shell_;
    UserSettings& settings_;
    FolderListingControl& listing_;
    MediaRowPlayer& rowPlayer_;
};
