// The main window's current play list: the PlayList view's model and marks, the title box, and
// the play list's part in start-up and close.
#include "frame/TForm1.h"
#include "platform/PlayerDevice.h"
#include "playlists/CurrentPlayList.h"
#include "resources/ImageLists.h"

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
}

// The play list's save on the way out.
void TForm1::savePlayListForClose() {
    // Closing waits a moment for lengths still being measured; the rest are saved as 0.
    currentPlayList->lengths().finishWithin(ClosingWaitForLengthsMs);
    currentPlayList->SavePlayListIfModified();
}
