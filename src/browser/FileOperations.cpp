#include "browser/FileOperations.h"


#include "browser/FileListModel.h"
#include "browser/FolderListingControl.h"
#include "core/MediaKinds.h"
#include "core/UserSettings.h"
#include "platform/Dialogs.h"
#include "widgets/DirTree.h"
#include "platform/Error.h"
#include "platform/FileNames.h"
#include "platform/Shell.h"

#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTreeView>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

FileOperations::FileOperations(const Widgets& widgets, FileListModel& model, Dialogs& dialogs,
                               Shell& shell, UserSettings& settings, FolderListingControl& listing,
                               MediaRowPlayer& rowPlayer, QObject* parent)
    : QObject(parent), w_(widgets), model_(model), dialogs_(dialogs), shell_(shell),
      settings_(settings), listing_(listing), rowPlayer_(rowPlayer) {}

std::vector<int> FileOperations::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : w_.ListView1->selectionModel()->selectedRows())
        if (i.row() < model_.count()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<FileListRow> FileOperations::selectedFiles() const {
    std::vector<FileListRow> files;
    for (int row : selectedRows()) files.push_back(model_.row(row));
    return files;
}

const FileListRow* FileOperations::firstSelectedRow() const {
    const std::vector<int> rows = selectedRows();
    return rows.empty() ? nullptr : &model_.row(rows.front());
}

void FileOperations::makeFolders(const QString& path) {
    const QByteArray native = FileNames::encode(path);
    for (qsizetype end = native.indexOf('/', 1);; end = native.indexOf('/', end + 1)) {
        const QByteArray step = end < 0 ? native : native.left(end);
        if (!step.isEmpty()) ::mkdir(step.constData(), 0777);  // one that exists stays
        if (end < 0) break;
    }
}

QString FileOperations::withoutTrailingSlash(const QString& folder) {
    if (folder.size() > 1 && folder.endsWith('/')) return folder.left(folder.size() - 1);
    return folder;
}

QString FileOperations::parentFolder(const QString& folder) {
    const QString bare = withoutTrailingSlash(folder);
    const int cut = bare.lastIndexOf('/');
    return cut <= 0 ? QStringLiteral("/") : bare.left(cut + 1);
}

void FileOperations::MKDIRExecute() {
    QString name;
    if (!dialogs_.inputBox("Make Directory", "Type directory name you want to create:", name)) return;
    const QString folder = w_.dirtree1->Directory();
    if (folder == "?") throw SonabelError("Unable to create directory");
    // Every missing folder on the way is made; the result is not looked at. The present
    // folder's own bytes are kept: its name need not be UTF-8.
    makeFolders(folder + name);
    w_.dirtree1->RereadTree();
}

void FileOperations::RMDIRExecute() {
    const QString folder = w_.dirtree1->Directory();
    // A root of the tree (the file system, the home folder, a volume) is never removed.
    if (w_.dirtree1->rootPaths().contains(folder)) return;
    if (dialogs_.messageBox("Are you sure you want to delete selected folder?", "Warning",
                            MsgIcon::Question, MsgButtons::OkCancel) != ModalResult::Ok)
        return;
    if (folder == "?") return;
    if (!FileNames::exists(withoutTrailingSlash(folder))) return;
    if (!shell_.moveToRecycleBin(withoutTrailingSlash(folder))) return;
    w_.dirtree1->setDirectory(parentFolder(folder));
    w_.dirtree1->RereadTree();
}

void FileOperations::RENAMEExecute() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) return;
    const QByteArray file = FileNames::encode(model_.row(rows.front()).FullPath);
    // Read-only: this user may not write the file, or its owner's write permission is off (the
    // read-only mark, which even the superuser's files carry), or it cannot be examined.
    struct stat st {};
    if (::stat(file.constData(), &st) == 0 && ::access(file.constData(), W_OK) == 0 &&
        (st.st_mode & S_IWUSR)) {
        const QModelIndex caption = model_.index(rows.front(), FileListModel::FilenameColumn);
        w_.ListView1->setCurrentIndex(caption);
        w_.ListView1->edit(caption);
        return;
    }
    if (settings_.WarnReadOnly)
        dialogs_.messageBox("Selected file is ReadOnly. To change file attributes select Properties "
                            "command in menu File and switch off Read Only checkbox.",
                            "Warning", MsgIcon::Information, MsgButtons::Ok);
    else
        dialogs_.beep();
}

void FileOperations::ListView1Edited(int index, const QString& text) {
    if (index < 0 || index >= model_.count()) return;
    const FileListRow& row = model_.row(index);
    if (text == row.FileName) return;
    if (text.isEmpty() || text.contains('/') || text == "." || text == ".." || text.contains(QChar(0)))
        throw SonabelError("'" + text + "' is not a file name: a name cannot be empty, \".\" or "
                           "\"..\", and cannot hold \"/\".");
    // The file stays in the folder the row was listed from.
    const QString folder = row.FullPath.left(row.FullPath.size() - row.FileName.size());
    const QString target = folder + text;
    const QString shownOld = FileNames::shown(row.FileName);
    const QString shownNew = FileNames::shown(text);
    if (FileNames::existsOrLink(target))
        throw SonabelError("Cannot rename '" + shownOld + "' to '" + shownNew +
                           "': a file of that name already exists.");
    // The bytes of the old name, not a decoding of them: the name need not be UTF-8.
    if (std::rename(FileNames::encode(row.FullPath).constData(),
                    FileNames::encode(target).constData()) != 0)
        throw SonabelError("Cannot rename '" + shownOld + "' to '" + shownNew +
                           "': " + QString::fromLocal8Bit(std::strerror(errno)));
    const int at = model_.setFileName(index, text);
    if (at >= 0) w_.ListView1->setCurrentIndex(model_.index(at, FileListModel::FilenameColumn));
}

void FileOperations::DeleteSelectedFiles() {
    const std::vector<FileListRow> picked = selectedFiles();  // taken once: the rows may change
    const ListingHold hold(listing_);
    const QString quote(QChar(96));
    for (const FileListRow& file : picked) {
        const QString& path = file.FullPath;
        const QString named = quote + FileNames::shown(path) + quote;
        if (dialogs_.messageBox("Move the file " + named + " to the Trash?", "Delete file",
                                MsgIcon::Question, MsgButtons::OkCancel) != ModalResult::Ok)
            continue;  // Cancel keeps this file and goes on with the next
        // The trash takes the name away, never the file's permissions: a symbolic link goes as
        // a link, and its target stays exactly as it was.
        const TrashOutcome outcome = shell_.moveToTrash(path);
        if (outcome.kind == TrashOutcome::NoTrash) {
            if (dialogs_.messageBox("The file " + named + " cannot go to the Trash: its file "
                                    "system has none (" + outcome.why + ").\nDelete it for good?",
                                    "Delete file", MsgIcon::Warning,
                                    MsgButtons::OkCancel) != ModalResult::Ok)
                continue;
            // The path's own bytes: a name that is not UTF-8 must still reach its file.
            if (::unlink(FileNames::encode(path).constData()) != 0)
                dialogs_.messageBox("Cannot delete the file " + quote + FileNames::escaped(path) +
                                        quote + ": " + QString::fromLocal8Bit(std::strerror(errno)),
                                    "Delete file", MsgIcon::Error, MsgButtons::Ok);
        } else if (outcome.kind == TrashOutcome::Failed) {
            dialogs_.messageBox("Cannot move the file " + quote + FileNames::escaped(path) + quote +
                                    " to the Trash: " + outcome.why,
                                "Delete file", MsgIcon::Error, MsgButtons::Ok);
        }
        // The row goes with its file, and only then.
        if (!FileNames::existsOrLink(path)) model_.removeRowAt(model_.rowOfPath(path));
    }
}

bool FileOperations::ShowPropertiesOf(const QString& path) { return shell_.showProperties(path); }

void FileOperations::PROPERTIESExecute() {
    if (w_.dirtree1->hasFocus()) {
        const QString folder = w_.dirtree1->Directory();
        if (folder != "?") ShowPropertiesOf(withoutTrailingSlash(folder));
        return;
    }
    if (const FileListRow* row = firstSelectedRow()) ShowPropertiesOf(row->FullPath);
}

void FileOperations::EXPLORERExecute() {
    const QString folder = w_.dirtree1->Directory();
    if (folder != "?") shell_.explore(folder);
}

void FileOperations::OPENExecute() {
    if (const FileListRow* row = firstSelectedRow()) shell_.open(row->FullPath);
}

void FileOperations::PRINTExecute() {
    if (const FileListRow* row = firstSelectedRow()) shell_.print(row->FullPath);
}

void FileOperations::ListView1DblClick() {
    if (model_.count() == 0) return;
    const FileListRow* row = firstSelectedRow();
    if (!row) return;
    if (HasMediaExtension(row->FullPath)) {
        rowPlayer_.playMediaRow(*row);
    } else {
        shell_.open(row->FullPath);
    }
}
