// The main window's wiring of the file browser: folder tree, file list, folder box,
// bookmarks and the pane switch.
#include "browser/FileBrowser.h"
#include "browser/FileListModel.h"
#include "browser/NavigationAids.h"
#include "frame/TForm1.h"
#include "widgets/DirTree.h"
#include "platform/PlayerDevice.h"

#include <QAction>
#include <QToolButton>

void TForm1::wireBrowser() {
    // The tree shows the disc the player plays from.
    if (services.mplayer && !services.mplayer->cdSource().isEmpty())
        ui.dirtree1->setCdSource(services.mplayer->cdSource());
    fileList = std::make_unique<FileListModel>();
    fileBrowser = std::make_unique<FileBrowser>(
        FileBrowser::Widgets{ui.dirtree1, ui.cbDir, ui.ListView1, ui.pnTotal, ui.pnCurrent,
                             actions.get("OPEN"), actions.get("PRINT"), &FolderTimer},
        *fileList, settings);
    navigation = std::make_unique<NavigationAids>(*ui.dirtree1, *ui.cbDir, *ui.LEFT_PANEL,
                                                  *actions.get("VISIBLE_FILE"));

    actions.bind("ADDBOOK", [this] { navigation->ADDBOOKExecute(); });
    actions.bind("VISIBLE_FILE", [this] { navigation->VISIBLE_FILEExecute(); });
    actions.bind("Rereadtree1", [this] { fileBrowser->Rereadtree1Click(); });
    connect(ui.SpeedButton1, &QToolButton::clicked, this,
            [this] { guarded([this] { navigation->VISIBLE_FILEExecute(); }); });
}
