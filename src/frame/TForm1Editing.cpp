// The main window's wiring of the file operations (the browser's commands, drops onto the
// folder tree, the Confirm dialog) and of the play-list editing commands.
#include "browser/FileBrowser.h"
#include "browser/FileListModel.h"
#include "browser/FileOperations.h"
#include "browser/TForm2.h"
#include "frame/AppWindows.h"
#include "frame/EnterOpensRow.h"
#include "frame/FileListRowPlayer.h"
#include "frame/TForm1.h"
#include "widgets/DirTree.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListCommands.h"
#include "playlists/PlayListEditing.h"
#include "playlists/PlayListLoading.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTabWidget>
#include <QTreeView>

// Creates the controllers in the order of their references: PlayListLoading first, then the
// commands and the row player that use it, then FileOperations, which takes the row player.
void TForm1::wireEditing() {
    playListLoading = std::make_unique<PlayListLoading>(
        state, settings, services.dialogs, *currentPlayList, ui.PlayList, ui.pnTotalPlayTime,
        *fileList, ui.ListView1, services.slave);
    // The loader reaches the player through these functions and looks up the member at each call,
    // so they work only while player is set.
    auto& p = playListLoading->player;
    // LOAD's automatic start and the double-click begin a pass of the order with that entry.
    p.playEntry = [this](int row) { player->PlayEntryFirst(row); };
    p.firstEntryRow = [this] { return player->firstEntryRow(); };
    p.unmarkPlayingItem = [this] { player->UnmarkPlayingItem(); };
    p.clearUserStopped = [this] { player->ClearUserStopped(); };
    p.buildPlayOrder = [this] { player->BuildPlayOrder(false); };  // painting is held already
    p.entriesInserted = [this](int at, int count) { player->EntriesInserted(at, count); };

    playListCommands = std::make_unique<PlayListCommands>(
        state, settings, services.dialogs, *this, *currentPlayList, *playListEditing, *playListLoading,
        PlayListCommands::Widgets{ui.PlayList, ui.ListView1, ui.PopupMenu1, actions.get("Edititem1"),
                                  actions.get("Deleteitem1"), actions.get("Deletesourcefile1")});
    // Shows a folder in the browser: selects it, reads the tree again, then calls the timer's
    // handler directly instead of waiting for the timer. Page 0 holds the browser, so the result
    // is visible even if the video page was open.
    playListCommands->hooks.showFolder = [this](const QString& folder) {
        ui.dirtree1->setDirectory(folder);
        ui.dirtree1->RereadTree();
        fileBrowser->FolderTimerTimer();
        ui.PageControl1->setCurrentIndex(0);
    };

    rowPlayer = std::make_unique<FileListRowPlayer>(*playListLoading);
    fileOperations = std::make_unique<FileOperations>(
        FileOperations::Widgets{ui.dirtree1, ui.ListView1}, *fileList,
        services.dialogs, services.shell, settings, *fileBrowser, *rowPlayer);

    // The lambdas below capture the controller that the local reference names, not the reference
    // itself, so they stay valid after this method returns. They would dangle if the controller
    // were replaced later without binding again.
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

    // One handler serves both the double-click and the Enter key, so the two cannot drift apart.
    // It takes no argument, and Qt drops the index that doubleClicked sends.
    const auto openRow = [this] { run(ActsOn::PlayList, [this] { fileOperations->ListView1DblClick(); }); };
    connect(ui.ListView1, &QAbstractItemView::doubleClicked, this, openRow);
    OpenRowOnEnter(*ui.ListView1, openRow);
    // The inner lambda may capture the arguments by reference because guarded runs it before
    // returning.
    connect(fileList.get(), &FileListModel::captionEdited, this, [this](int index, const QString& text) {
        guarded([&] { fileOperations->ListView1Edited(index, text); });
    });
    // The drag and drop events exist only while Qt delivers them, so the handlers have to finish
    // with the pointer during the call and must not keep it.
    connect(ui.dirtree1, &DirTree::OnDragOver, this,
            [this](QDragMoveEvent* e) { guarded([&] { fileOperations->dirtree1DragOver(e); }); });
    connect(ui.dirtree1, &DirTree::OnDragDrop, this,
            [this](QDropEvent* e) { guarded([&] { fileOperations->dirtree1DragDrop(e); }); });
}

// Passes a plain pointer; the dialog still belongs to windows and has to outlive its use by the
// file operations. Needs wireEditing to have run.
void TForm1::attachEditingWindows(AppWindows& windows) {
    fileOperations->setConfirmDialog(windows.Form2.get());
}
