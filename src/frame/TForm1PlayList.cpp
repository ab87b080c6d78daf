// The main window's current play list: the PlayList view's model and marks, the title box, and
// the play list's part in start-up and close.
#include "frame/TForm1.h"
#include "platform/PlayerDevice.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/PlayListFile.h"
#include "resources/ImageLists.h"

#include <QDir>
#include <QHeaderView>
#include <QTreeView>

void TForm1::wirePlayList() {
    currentPlayList = std::make_unique<CurrentPlayList>(
        state, ui.PlayList, ui.edPlayTitle, ui.pnTotalPlayTime,
        [this] { return services.mplayer ? services.mplayer->fileName() : QString(); });
    QList<QIcon> marks;
    for (int i = ImageOrdinary; i <= ImageNotFound; ++i) marks << ImageLists::smallImage(i);
    currentPlayList->model().setImages(marks);
    QHeaderView* columns = ui.PlayList->header();
    columns->setStretchLastSection(false);
    columns->resizeSection(PlayListModel::ColumnDescription, 250);
    columns->resizeSection(PlayListModel::ColumnTime, 60);

    auto& h = lifecycle.hooks;
    // Until the library tree exists, start-up shows the library root's play list. The root is
    // created when missing: on this platform no install ships it, and without it the root's
    // play list could never be saved (and a modified list would keep the window from closing).
    h.rebuildPlayListTree = [this] {
        QDir().mkpath(state.PlayListDir);
        // A root list that cannot be read is reported and start-up goes on with an empty list
        // bound to that file, whose saves are then refused with a message naming it.
        const QString rootList = PlayListFileOfFolder(state.PlayListDir);
        if (!guarded([&] { currentPlayList->LoadPlayListFile(rootList); }))
            state.PlayListFile = rootList;
        currentPlayList->ShowPlayListTitle();
    };
    h.savePlayListIfModified = [this] { currentPlayList->SavePlayListIfModified(); };
}
