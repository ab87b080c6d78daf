#pragma once
#include "playlists/SourceFolderView.h"

class DirTree;
class FileBrowser;
class QTabWidget;

// "Go to source file" in the main window: the folder tree goes to the entry's folder, the file
// list shows it at once and the browser's page comes forward.
class BrowserFolderView : public SourceFolderView {
public:
    BrowserFolderView(DirTree& tree, FileBrowser& browser, QTabWidget& pages);

    void showFolder(const QString& folder) override;

private:
    DirTree& tree_;
    FileBrowser& browser_;
    QTabWidget& pages_;
};
