#pragma once
// The real main window over real temporary folders, with scripted player devices (MPlayer
// plays, SlavePlayer measures), scripted dialogs and a recording shell: the file list and the
// play list driven as the user drives them.
#include "browser/FileBrowser.h"
#include "browser/FileListModel.h"
#include "frame/MainWindow.h"
#include "widgets/DirTree.h"
#include "playlists/CurrentPlayList.h"
#include "support/MainWindowHarness.h"
#include "support/MediaWait.h"
#include "support/ScriptedDevice.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTreeView>
#include <gtest/gtest.h>

class EditingWindow : public ::testing::Test {
protected:
    EditingWindow() {
        h.folderTimer().setInterval(0);  // a folder change lists at once
        h.introTimer().setInterval(0);
        // Tests of one process share a home: start from an empty play list whatever the
        // library's root list holds.
        entries().clear();  // and not modified
    }

    MainWindow& form() { return h.form(); }
    AppState& state() { return h.state(); }
    UserSettings& settings() { return h.settings(); }
    PlayListModel& entries() { return h.currentPlayList()->model(); }
    /// The list as its file holds it now: a completed save, of nothing here, unmarks it.
    void saved() { entries().saveWith([](const std::vector<PlayListEntry>&) {}); }
    /// Runs the event loop until the background measurement has every length in.
    bool lengthsMeasured() {
        return waitUntil([&] { return !h.currentPlayList()->lengths().busy(); }, 20000);
    }
    FileListModel& files() { return *h.fileList(); }
    QTreeView* playList() { return h.ui().PlayList; }
    QTreeView* fileView() { return h.ui().ListView1; }
    void run(const char* action) { h.actions().run(QString::fromLatin1(action)); }

    /// A fresh folder holding `names` (a name ending with "/" is a folder), each file with a
    /// few bytes ("ID3" so that media files pass the media test).
    QString folderWith(const QStringList& names, const QString& prefix = "files") {
        const QString dir = TestEnv::makeTempDir(prefix) + "/";
        for (const QString& n : names) {
            if (n.endsWith('/')) QDir().mkpath(dir + n);
            else TestEnv::writeFile(dir + n, "ID3 " + n.toUtf8());
        }
        return dir;
    }
    /// Selects `folder` in the tree, which lists it at once.
    void show(const QString& folder) {
        h.ui().dirtree1->setDirectory(folder);
        ASSERT_EQ(h.ui().dirtree1->Directory(), folder);
    }
    QStringList listed() {
        QStringList out;
        for (const FileListRow& r : files().rows()) out << r.FileName;
        return out;
    }
    int rowOf(const QString& name) {
        for (int i = 0; i < files().count(); ++i)
            if (files().row(i).FileName == name) return i;
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }
    void selectFiles(const QStringList& names) {
        QItemSelectionModel* s = fileView()->selectionModel();
        s->clearSelection();
        for (const QString& n : names)
            s->select(files().index(rowOf(n), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList selectedFiles() {
        QStringList out;
        for (int i = 0; i < files().count(); ++i)
            if (fileView()->selectionModel()->isRowSelected(i, {})) out << files().row(i).FileName;
        return out;
    }
    QStringList descriptions() {
        QStringList out;
        for (const PlayListEntry& e : entries().entries()) out << e.Description;
        return out;
    }
    void selectEntries(const std::vector<int>& rows) {
        QItemSelectionModel* s = playList()->selectionModel();
        s->clearSelection();
        for (int r : rows)
            s->select(entries().index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    /// The files opened on MPlayer since the last call, by name.
    QStringList opened() {
        QStringList out;
        for (const QString& c : mplayer.take())
            if (c.startsWith("open ")) out << c.mid(5).section('/', -1);
        return out;
    }

    ScriptedDevice mplayer;
    ScriptedDevice slave;
    MainWindowHarness h{&mplayer, &slave};
};

// Readable failure output for Qt's texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }
