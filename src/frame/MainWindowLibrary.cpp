// The play lists in the main window: the current play list, its editing commands and the
// library tree.
#include "frame/MainWindow.h"
#include "playback/Player.h"
#include "playlists/PlayListFile.h"

#include "browser/FileListModel.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/Library.h"
#include "playlists/LibraryTransfer.h"
#include "playlists/PlayListEditing.h"
#include "playlists/PlayListLoading.h"

#include <QDir>

void MainWindow::wireLibrary() {
    playListEditing = std::make_unique<PlayListEditing>(state, *currentPlayList, ui.PlayList);
    // The loading fills the list from the file list; the library's drops use it too.
    playListLoading = std::make_unique<PlayListLoading>(
        state, settings, services.dialogs, *currentPlayList, *player, ui.PlayList,
        ui.pnTotalPlayTime, *fileList, ui.ListView1, services.slave);
    library = std::make_unique<Library>(
        state, services.dialogs, services.shell, *this, *currentPlayList, *player,
        Library::Widgets{ui.TreeView1, ui.PlayTreePopup, actions.get("AddItem1")});
    libraryTransfer = std::make_unique<LibraryTransfer>(
        state, *this, *library, *currentPlayList, *playListEditing, *playListLoading,
        LibraryTransfer::Widgets{ui.TreeView1, ui.PlayList, ui.ListView1});

    for (const char* name : {"ADDITEM", "AddItem1"})
        actions.bind(name, [this] { library->ADDITEMExecute(); });
    for (const char* name : {"ADDSUBITEM", "AddSubitem1"})
        actions.bind(name, [this] { library->ADDSUBITEMExecute(); });
    actions.bind("Deleteitem2", [this] { library->Deleteitem2Click(); });
    actions.bind("Rereadplaylisttree1", [this] { library->Rereadplalisttree1Click(); });
    actions.bind("Deleteitem1", [this] { playListEditing->Deleteitem1Click(); });
}

// Start-up's step 4: the library tree and the root's play list.
void MainWindow::rebuildPlayListTree() {
    // No install ships the library root here; without it the root's play list could not
    // be saved, and a modified list would keep the window from closing.
    QDir().mkpath(state.PlayListDir);
    // A root play list that cannot be read is reported and start-up goes on; the empty
    // list stays bound to that file, whose saves are then refused with a message naming it.
    // A large library or root play list is read on worker threads and shown once the
    // window is up.
    if (!guarded([this] { library->StartPlayListTree(); }) && state.PlayListFile.isEmpty())
        state.PlayListFile = PlayListFileOfFolder(state.PlayListDir);
}
