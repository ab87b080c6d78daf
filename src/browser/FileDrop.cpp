// Drops of file-list rows onto the folder tree: copy or move with the "Confirm" dialog.
#include "browser/FileListModel.h"
#include "browser/FileOperations.h"
#include "browser/FileTransfer.h"
#include "browser/TForm2.h"
#include "platform/Dialogs.h"
#include "platform/DirTree.h"
#include "platform/FileNames.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTreeView>

void FileOperations::dirtree1DragOver(QDragMoveEvent* event) {
    QObject* from = event->source();
    if (from && (from == w_.ListView1 || from == w_.PlayList)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void FileOperations::dirtree1DragDrop(QDropEvent* event) {
    QObject* from = event->source();
    if (!from || (from != w_.ListView1 && from != w_.PlayList)) return;
    // The dragging view must not remove anything itself: the list is refilled afterwards.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const bool move = !(event->modifiers() & Qt::ControlModifier);
    CopyOrMoveRows(w_.dirtree1->DropTargetFolder(), move);
}

int FileOperations::ConfirmReplace(const QString& source, const QString& destination) {
    if (!form2_) return ModalResult::Cancel;
    form2_->setPaths(FileNames::shown(destination), FileNames::shown(source));
    return dialogs_.showModal(*form2_);
}

void FileOperations::CopyOrMoveRows(const QString& target, bool move) {
    // Without a folder to drop onto, the destination would be a bare name: nothing happens.
    if (target.isEmpty() || target == "?") return;
    bool yesToAll = false;
    bool noToAll = false;
    for (int index : selectedRows()) {
        const FileListRow& row = model_.row(index);
        const QString source = row.FullPath;
        const QString destination = target + row.FileName;
        // A drop onto the folder that holds the file: the file would replace itself.
        if (FileTransfer::sameFile(source, destination)) continue;
        const bool exists = FileNames::exists(destination);
        if (exists) {
            const int answer = yesToAll  ? ModalResult::Yes
                               : noToAll ? ModalResult::No
                                         : ConfirmReplace(source, destination);
            if (answer == ModalResult::Cancel) return;  // the rest stays, the list as it is
            if (answer == ModalResult::YesToAll) yesToAll = true;
            if (answer == ModalResult::No || answer == ModalResult::NoToAll) {
                if (answer == ModalResult::NoToAll) noToAll = true;
                unselectRow(index);
                continue;
            }
            if (answer != ModalResult::Yes && answer != ModalResult::YesToAll) return;
        }
        // The replaced file goes only once the new one is complete; a failure keeps both.
        if (move) FileTransfer::moveFile(source, destination, exists);
        else FileTransfer::copyFile(source, destination, exists);
    }
    if (hooks.refillList) hooks.refillList();
}
