// The main window's wiring of the file operations (the browser's commands, drops onto the
// folder tree, the Confirm dialog) and of the play-list editing commands.
#include "browser/FileBrowser.h"
#include "browser/FileDrop.h"
#include "browser/FileListModel.h"
#include "browser/FileOperations.h"
#include "browser/ReplaceQuestion.h"
#include "frame/AppWindows.h"
#include "frame/BrowserFolderView.h"
#include "frame/EnterOpensRow.h"
#include "frame/FileListRowPlayer.h"
#include "frame/MainWindow.h"
#include "widgets/DirTree.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListCommands.h"
#include "playlists/PlayListDrop.h"
#include "playlists/PlayListEditing.h"
#include "playlists/PlayListLoading.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTabWidget>
#include <QTreeView>

// Dereferences fileBrowser, fileList, currentPlayList, playListEditing and playListLoading, so the
// steps that make them must come first; wireLibrary makes the last two.
void MainWindow::wireEditing() {
    // Made before the play-list commands, which are constructed with a reference to it.
    sourceFolderView = std::make_unique<BrowserFolderView>(*ui.dirtree1, *fileBrowser, *ui.PageControl1);
    playListCommands = std::make_unique<PlayListCommands>(
        state, settings, services.dialogs, *this, *currentPlayList, *playListEditing,
        *sourceFolderView,
        PlayListCommands::Widgets{ui.PlayList, ui.PopupMenu1, actions.get("Edititem1"),
                                  actions.get("Deleteitem1"), actions.get("Deletesourcefile1")});
    playListDrop = std::make_unique<PlayListDrop>(*this, *currentPlayList, *playListEditing,
                                                  *playListLoading,
                                                  PlayListDrop::Widgets{ui.PlayList, ui.ListView1});

    // Comes before the file operations for the same reason: they are handed *rowPlayer.
    rowPlayer = std::make_unique<FileListRowPlayer>(*playListLoading);
    fileOperations = std::make_unique<FileOperations>(
        FileOperations::Widgets{ui.dirtree1, ui.ListView1}, *fileList,
        services.dialogs, services.shell, settings, *fileBrowser, *rowPlayer);
    fileDrop = std::make_unique<FileDrop>(FileDrop::Widgets{ui.dirtree1, ui.ListView1}, *fileList,
                                          services.dialogs, *fileBrowser);

    // The lambdas below capture these references by reference, which binds them to the objects
    // themselves and not to the locals, so they stay valid after this function returns. They don't
    // follow the unique_ptr members, though: replacing one of those objects later means binding
    // its actions again.
    PlayListLoading& l = *playListLoading;
    actions.bind("LOAD", [&l] { l.LOADExecute(); });
    actions.bind("APPEND", [&l] { l.APPENDExecute(); });
    PlayListCommands& c = *playListCommands;
    actions.bind("Edititem1", [&c] { c.Edititem1Click(); });
    actions.bind("Findfile1", [&c] { c.Findfile1Click(); });
    actions.bind("Deletesourcefile1", [&c] { c.Deletesourcefile1Click(); });
    actions.bind("Gotosourcefile1", [&c] { c.Gotosourcefile1Click(); });
    FileOperations& f = *fileOperations;
    actions.bind("MKDIR", [&f] { f.MKDIRExecute(); });
    actions.bind("RMDIR", [&f] { f.RMDIRExecute(); });
    actions.bind("RENAME", [&f] { f.RENAMEExecute(); });
    actions.bind("DELETE2", [&f] { f.DELETE2Execute(); });
    actions.bind("PROPERTIES", [&f] { f.PROPERTIESExecute(); });
    actions.bind("EXPLORER", [&f] { f.EXPLORERExecute(); });
    actions.bind("OPEN", [&f] { f.OPENExecute(); });
    actions.bind("PRINT", [&f] { f.PRINTExecute(); });
    actions.bind("OpenPlay1", [&f] { f.OpenPlay1Click(); });

    // Double-click and Enter share this one handler. It goes through run, so a pending play-list
    // change or listing is settled before the row is opened, and a failure there stops the
    // command.
    const auto openRow = [this] { run(ActsOn::PlayList, [this] { fileOperations->ListView1DblClick(); }); };
    connect(ui.ListView1, &QAbstractItemView::doubleClicked, this, openRow);
    OpenRowOnEnter(*ui.ListView1, openRow);
    // An edited caption passes through the error guard only, not through run, so nothing pending
    // is settled before it is handled.
    connect(fileList.get(), &FileListModel::captionEdited, this, [this](int index, const QString& text) {
        guarded([&] { fileOperations->ListView1Edited(index, text); });
    });
    // The event pointer lives only while the signal is being emitted. These connections are direct
    // calls within the GUI thread; a queued one would hand the slot a dead event.
    connect(ui.dirtree1, &DirTree::OnDragOver, this,
            [this](QDragMoveEvent* e) { guarded([&] { fileDrop->dirtree1DragOver(e); }); });
    connect(ui.dirtree1, &DirTree::OnDragDrop, this,
            [this](QDropEvent* e) { guarded([&] { fileDrop->dirtree1DragDrop(e); }); });
}

// Needs wireEditing first, which makes fileDrop. The dialog is lent as a raw pointer, and
// windows.Form2 keeps owning it.
void MainWindow::attachEditingWindows(AppWindows& windows) {
    fileDrop->setConfirmDialog(windows.Form2.get());
}
