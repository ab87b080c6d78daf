// The main window's current play list: the PlayList view's model and marks, the title box, and
// the play list's part in start-up and close.
#include "frame/MainWindow.h"
#include "playlists/CurrentPlayList.h"
#include "resources/ImageLists.h"

#include <QHeaderView>
#include <QTreeView>

void MainWindow::wirePlayList() {
    // The player, made from its model, is attached in wirePlayer.
    currentPlayList = std::make_unique<CurrentPlayList>(state, ui.PlayList, ui.edPlayTitle,
                                                        ui.pnTotalPlayTime);
    QList<QIcon> marks;
    for (int i = ImageOrdinary; i <= ImageNotFound; ++i) marks << ImageLists::smallImage(i);
    currentPlayList->model().setImages(marks);
    QHeaderView* columns = ui.PlayList->header();
    columns->setStretchLastSection(false);
    columns->resizeSection(PlayListModel::ColumnDescription, 250);
    columns->resizeSection(PlayListModel::ColumnTime, 60);
}

// The play list's save on the way out.
void MainWindow::savePlayListForClose() {
    // Closing waits a moment for lengths still being measured; the rest are saved as 0.
    currentPlayList->lengths().finishWithin(ClosingWaitForLengthsMs);
    currentPlayList->SavePlayListIfModified();
}
