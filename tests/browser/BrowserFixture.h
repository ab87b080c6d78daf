/*
 * Puts real widgets, actions, a timer, settings and a list model together so that a test can drive
 * the browsing controllers without a main window. The constructor lays out the widgets first, then
 * builds the browser on them and the aids beside it. A test fills the model with listNow and reads
 * it back row by row through names and sizes.
 */
#pragma once
#include "browser/FileBrowser.h"
#include "browser/FileListModel.h"
#include "browser/NavigationAids.h"
#include "core/TSettings.h"
#include "widgets/DirTree.h"
#include "platform/Timer.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeView>
#include <QWidget>

#include <memory>

// The file-browser pane as the main window puts it together: tree, list, status panels, the
// folder box outside the pane, and the controllers driving them.
struct BrowserFixture {
    // Declared first, so destroyed last; the panel and the folder box are its children and the
    // rest of the pane the panel's, which is why the raw pointers need no delete.
    QWidget window;
    QWidget* LEFT_PANEL = new QWidget(&window);
    DirTree* dirtree1 = new DirTree(LEFT_PANEL);
    QTreeView* ListView1 = new QTreeView(LEFT_PANEL);
    QLabel* pnTotal = new QLabel(LEFT_PANEL);
    QLabel* pnCurrent = new QLabel(LEFT_PANEL);
    QComboBox* cbDir = new QComboBox(&window);
    QAction OPEN{"Open"};
    QAction PRINT{"Print"};
    QAction VISIBLE_FILE{"Show files list"};
    Timer FolderTimer{300};
    TSettings Settings;
    FileListModel model;
    // The controllers come after what they are given, so they are destroyed first, while it still
    // exists.
    std::unique_ptr<FileBrowser> browser;
    std::unique_ptr<NavigationAids> aids;

    BrowserFixture() {
        auto* outer = new QVBoxLayout(&window);
        outer->addWidget(cbDir);
        outer->addWidget(LEFT_PANEL);
        auto* pane = new QHBoxLayout(LEFT_PANEL);
        pane->addWidget(dirtree1);
        pane->addWidget(ListView1);
        pane->addWidget(pnTotal);
        pane->addWidget(pnCurrent);
        browser = std::make_unique<FileBrowser>(
            FileBrowser::Widgets{dirtree1, cbDir, ListView1, pnTotal, pnCurrent, &OPEN, &PRINT,
                                 &FolderTimer},
            model, Settings);
        aids = std::make_unique<NavigationAids>(*dirtree1, *cbDir, *LEFT_PANEL, VISIBLE_FILE);
        window.resize(900, 500);
    }

    QStringList names() const {
        QStringList out;
        for (const FileListRow& r : model.rows()) out << r.FileName;
        return out;
    }
    QStringList sizes() const {
        QStringList out;
        for (const FileListRow& r : model.rows()) out << r.SizeText;
        return out;
    }
    void listNow(const QString& folder) { browser->ListFolder(folder, "*.*"); }
};
