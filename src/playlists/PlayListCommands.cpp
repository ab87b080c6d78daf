/*
 * Carries out the commands on the current play list's selected entry and answers tool tips and
 * mouse presses over its view. Commands look up the first selected row through PlayListEditing,
 * stop when there is none, and then read or change that entry in the current list's model. The
 * EditingDescription flag in the shared state goes up when the in-place editor is opened and down
 * on an accepted edit or a click. Presses and accepted edits pass through the command gate.
 */
#include "playlists/PlayListCommands.h"

#include "core/AppState.h"
#include "core/UserSettings.h"
#include "platform/Dialogs.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListEditing.h"
#include "playlists/SourceFolderView.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>
#include <QTreeView>

PlayListCommands::PlayListCommands(AppState& state, UserSettings& settings, Dialogs& dialogs,
                                   CommandGate& gate, CurrentPlayList& current, PlayListEditing& editing,
                                   SourceFolderView& folders, const Widgets& widgets, QObject* parent)
    : QObject(parent), state_(state), settings_(settings), dialogs_(dialogs), gate_(gate), current_(current),
      editing_(editing), folders_(folders), w_(widgets) {
    // Item views receive mouse and tool-tip events on their viewport, so the filter sits there.
    // The PlayList view must exist, while the menu and its actions may be null.
    w_.PlayList->viewport()->installEventFilter(this);
    connect(&current_.model(), &PlayListModel::descriptionEdited, this,
            [this](int row) { gate_.run(ActsOn::Nothing, [this, row] { PlayListEdited(row); }); });
    if (w_.PopupMenu1) {
        connect(w_.PopupMenu1, &QMenu::aboutToShow, this, &PlayListCommands::PopupMenu1Popup);
        // The menu's keys act whenever the view has the focus; each command checks the
        // selection itself, so the items' keys are not left switched off by the menu.
        connect(w_.PopupMenu1, &QMenu::aboutToHide, this, [this] {
            for (QAction* a : {w_.Edititem1, w_.Deleteitem1, w_.Deletesourcefile1})
                if (a) a->setEnabled(true);
        });
    }
}

// Gives -1 when nothing is selected, because 0 is a valid row; callers test for a negative value.
int PlayListCommands::firstSelectedRow() const {
    const std::vector<int> rows = editing_.SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

void PlayListCommands::Deletesourcefile1Click() {
    const int row = firstSelectedRow();
    if (row < 0) return;
    // Copied before the entry is removed, since the path is still needed for the file and the
    // messages afterwards.
    const QString p = current_.model().entry(row).Path;
    if (dialogs_.messageBox("Do you really want to delete the file '" + p + "'? Press YES to delete.",
                            "Confirm", MsgIcon::Question, MsgButtons::YesNo) != ModalResult::Yes)
        return;
    // The entry leaves the list before the file is touched, so it stays gone even when the file is
    // missing or cannot be removed; those cases only show a message.
    editing_.Deleteitem1Click();
    if (QFileInfo::exists(p)) {
        if (!QFile::remove(p))
            dialogs_.messageBox("En error occured while deleting file '" + p + "'!", "Warning",
                                MsgIcon::Information, MsgButtons::Ok);
    } else {
        dialogs_.messageBox("The file '" + p + "' seems to be offline!", "Warning",
                            MsgIcon::Information, MsgButtons::Ok);
    }
}

void PlayListCommands::Edititem1Click() {
    const int row = firstSelectedRow();
    if (row < 0) return;
    // The editor opens on the description column, whichever column was current before.
    const QModelIndex caption = current_.model().index(row, PlayListModel::ColumnDescription);
    w_.PlayList->setCurrentIndex(caption);
    w_.PlayList->edit(caption);
    state_.EditingDescription = true;
}

void PlayListCommands::PlayListEdited(int) {
    // The model has taken the text as the Description already, and marked the list modified.
    state_.EditingDescription = false;
}

// Lowers the flag without an accepted edit, which is the only other thing that clears it here.
void PlayListCommands::PlayListClick() { state_.EditingDescription = false; }

// The dialog starts in the old path's folder with its file name filled in: "/music/a.mp3" gives
// "/music" and "a.mp3". Cancelling leaves the entry as it was; a choice replaces the path and sets
// the entry's image back to the ordinary one.
void PlayListCommands::Findfile1Click() {
    if (current_.model().count() == 0) return;
    const int row = firstSelectedRow();
    if (row < 0) return;
    const QFileInfo old(current_.model().entry(row).Path);
    OpenFileRequest request;
    request.title = "Find file...";
    request.folder = old.path();
    request.fileName = old.fileName();
    request.existingOnly = true;
    const std::optional<QString> chosen = dialogs_.openFile(request);
    if (!chosen) return;
    current_.model().setPath(row, *chosen);
    current_.model().setImage(row, ImageOrdinary);
}

void PlayListCommands::Gotosourcefile1Click() {
    const int row = firstSelectedRow();
    if (row < 0) return;
    const QString path = current_.model().entry(row).Path;
    // Keeps the trailing slash: "/music/rock/a.mp3" gives "/music/rock/". Without a slash
    // lastIndexOf returns -1, so the folder is empty.
    const QString folder = path.left(path.lastIndexOf('/') + 1);
    folders_.showFolder(folder);
}

QString PlayListCommands::PlayListInfoTip(int row) const {
    if (row < 0 || row >= current_.model().count()) return {};
    const QString path = current_.model().entry(row).Path;
    if (settings_.ShowFullpathInTip) return path;
    // Takes what follows the last slash, "a.mp3" for "/music/a.mp3"; a path without a slash is
    // returned whole, since -1 + 1 starts at 0.
    return path.mid(path.lastIndexOf('/') + 1);
}

// Greys out the three items while the menu is open without a selection; the aboutToHide handler
// enables them again.
void PlayListCommands::PopupMenu1Popup() {
    const bool any = firstSelectedRow() >= 0;
    for (QAction* a : {w_.Edititem1, w_.Deleteitem1, w_.Deletesourcefile1})
        if (a) a->setEnabled(any);
}

bool PlayListCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched != w_.PlayList->viewport()) return false;
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex at = w_.PlayList->indexAt(help->pos());
        if (!at.isValid()) return false;  // off the rows: the view's hint
        QToolTip::showText(help->globalPos(), PlayListInfoTip(at.row()), w_.PlayList->viewport());
        return true;
    }
    case QEvent::MouseButtonPress: {
        // A press starts a selection or a drag: it must meet the list the user chose last. One
        // aimed at the rows of a list a pending change replaces does nothing else.
        return !gate_.run(ActsOn::PlayListSelection, [] {});
    }
    default:
        return false;
    }
}
