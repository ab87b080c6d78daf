// Drops of file-list rows onto the folder tree: copy or move with the "Confirm" dialog.
#include "browser/FileDrop.h"

#include "browser/FileListModel.h"
#include "browser/FileTransfer.h"
#include "browser/FolderListingControl.h"
#include "browser/ReplaceQuestion.h"
#include "platform/Dialogs.h"
#include "widgets/DirTree.h"
#include "platform/FileNames.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QTreeView>

FileDrop::FileDrop(const Widgets& widgets, FileListModel& model, Dialogs& dialogs,
                   FolderListingControl& listing)
    : w_(widgets), model_(model), dialogs_(dialogs), listing_(listing) {}

bool FileDrop::TakesDragFrom(const QObject* source) const {
    return source && source == w_.ListView1;
}

void FileDrop::dirtree1DragOver(QDragMoveEvent* event) {
    if (TakesDragFrom(event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void FileDrop::dirtree1DragDrop(QDropEvent* event) {
    if (!TakesDragFrom(event->source())) {
        event->ignore();
        return;
    }
    // The dragging view must not remove anything itself: the list is refilled afterwards.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    DropOnFolder(event->source(), event->mimeData(), w_.dirtree1->DropTargetFolder(),
                 event->modifiers());
}

void FileDrop::DropOnFolder(const QObject* source, const QMimeData* data,
                            const QString& target, Qt::KeyboardModifiers modifiers) {
    if (!TakesDragFrom(source)) return;
    // The rows the drag began with, whatever the list or its selection shows by now.
    CopyOrMoveFiles(FileRowsMimeData::rowsOf(data), target, !(modifiers & Qt::ControlModifier));
}

int FileDrop::ConfirmReplace(const QString& source, const QString& destination) {
    if (!form2_) return ModalResult::Cancel;
    form2_->setPaths(FileNames::shown(destination), FileNames::shown(source));
    return dialogs_.showModal(*form2_);
}

void FileDrop::unselectRow(int index) {
    if (index < 0) return;
    w_.ListView1->selectionModel()->select(model_.index(index, 0),
                                           QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void FileDrop::CopyOrMoveFiles(const std::vector<FileListRow>& rows, const QString& target,
                               bool move) {
    // Without a folder to drop onto, the destination would be a bare name: nothing happens.
    if (target.isEmpty() || target == "?") return;
    {
        const ListingHold hold(listing_);
        bool yesToAll = false;
        bool noToAll = false;
        for (const FileListRow& row : rows) {
            const QString& source = row.FullPath;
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
                    unselectRow(model_.rowOfPath(source));
                    continue;
                }
                if (answer != ModalResult::Yes && answer != ModalResult::YesToAll) return;
            }
            // The replaced file goes only once the new one is complete; a failure keeps both.
            if (move) FileTransfer::moveFile(source, destination, exists);
            else FileTransfer::copyFile(source, destination, exists);
        }
    }
    listing_.refillList();
}
