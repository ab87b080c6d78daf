/*
 * Brings a folder into view by driving the tree, the file list and the tabs in turn; the tree must
 * have its new directory before it is reread.
 */
#include "frame/BrowserFolderView.h"

#include "browser/FileBrowser.h"
#include "widgets/DirTree.h"

#include <QTabWidget>

BrowserFolderView::BrowserFolderView(DirTree& tree, FileBrowser& browser, QTabWidget& pages)
    : tree_(tree), browser_(browser), pages_(pages) {}

void BrowserFolderView::showFolder(const QString& folder) {
    tree_.setDirectory(folder);
    tree_.RereadTree();
    browser_.FolderTimerTimer();
    pages_.setCurrentIndex(0);
}
