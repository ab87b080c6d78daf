#pragma once
// A main window over a temporary library: the library folder is filled before the window
// starts (or before "Reread play list tree"), and the tree is driven as the window drives it.
#include "frame/AppPaths.h"
#include "frame/MainWindow.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/Library.h"
#include "playlists/LibraryTransfer.h"
#include "playlists/PlayListFile.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

class LibraryUi : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        lib = AppPaths::playListDir(TestEnv::home() + "/program/");
        QDir(lib).removeRecursively();
        QDir().mkpath(lib);
    }
    void TearDown() override {
        h.reset();
        QLocale::setDefault(QLocale::c());
    }

    /// Starts (or restarts) the program.
    void start() {
        h.reset();
        h = std::make_unique<MainWindowHarness>();
        h->show();
    }
    MainWindow& f() { return h->form(); }
    Library& library() { return *h->library(); }
    LibraryTransfer& transfer() { return *h->libraryTransfer(); }
    PlayListModel& entries() { return h->currentPlayList()->model(); }
    QTreeView* tree() { return h->ui().TreeView1; }

    /// The node at `path` ("" the root, "a/b" below it); fails the test when it is missing.
    LibraryNode* node(const QString& path) {
        LibraryNode* n = library().model().root();
        for (const QString& caption : path.split('/', Qt::SkipEmptyParts)) {
            LibraryNode* found = nullptr;
            for (const auto& c : n->Children)
                if (c->Caption == caption) found = c.get();
            EXPECT_NE(found, nullptr) << path.toStdString();
            if (!found) return n;
            n = found;
        }
        return n;
    }
    /// Selects `n` as a click does; the switch waits for the change delay.
    void click(LibraryNode* n) {
        tree()->setCurrentIndex(library().model().indexOf(n));
    }
    /// The change delay runs out now.
    void settle() {
        ASSERT_TRUE(library().changeDelay().isRunning());
        emit library().changeDelay().timeout();
    }
    void selectAndSettle(const QString& path) {
        click(node(path));
        settle();
    }
    /// The in-place editor of the tree is open; types `text` (unless null) and presses Return.
    void acceptEditor(const char* text = nullptr) {
        auto* editor = tree()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        if (text) {
            editor->selectAll();
            QTest::keyClicks(editor, text);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the editor commits through a queued call
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    /// Selects rows of the current play list.
    void selectEntries(std::initializer_list<int> rows) {
        auto* sel = h->ui().PlayList->selectionModel();
        sel->clearSelection();
        for (int r : rows)
            sel->select(entries().index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList descriptions() {
        QStringList out;
        for (const PlayListEntry& e : entries().entries()) out << e.Description;
        return out;
    }

    static PlayListEntry entry(const QString& name, int ms) {
        PlayListEntry e;
        e.Path = "/music/" + name + ".mp3";
        e.Description = name;
        e.LengthMs = ms;
        return e;
    }
    /// Writes a play list into the library folder `rel` ("" the root).
    void writeList(const QString& rel, const QString& title, std::vector<PlayListEntry> list) {
        QDir().mkpath(lib + rel);
        WritePlayListFile(PlayListFileOfFolder(lib + rel), title, list);
    }

    /// Entries of writeLargeList: a .Play of about 200 KiB.
    static constexpr int LargeListEntries = 3000;
    /// A play list titled "Everything", larger than is read at once, in library folder `rel`
    /// ("" the root), of "Track N.mp3" files in `music`; every third entry's file exists.
    void writeLargeList(const QString& rel) {
        music = TestEnv::makeTempDir("music") + "/";
        std::vector<PlayListEntry> list;
        for (int i = 0; i < LargeListEntries; ++i) {
            PlayListEntry e;
            e.Path = music + QStringLiteral("Track %1.mp3").arg(i);
            e.Description = QStringLiteral("Track %1").arg(i);
            e.LengthMs = 1000 + i;
            if (i % 3 == 0) TestEnv::writeFile(e.Path, "");
            list.push_back(std::move(e));
        }
        writeList(rel, "Everything", list);
        ASSERT_GT(QFileInfo(PlayListFileOfFolder(lib + rel)).size(), Library::LargeListBytes);
    }
    /// Constructs the window without showing it: start-up has run, the worker reads are held.
    void construct(PlayerDevice* mplayer = nullptr) {
        h.reset();
        h = std::make_unique<MainWindowHarness>(mplayer);
    }
    /// Shows the window and turns the event loop until the start-up reads are shown.
    void showAndFill() {
        h->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !library().readsPending(); }, 20000));
        QCoreApplication::processEvents();
    }

    QString lib;    // the library root, ending with "/"
    QString music;  // the folder of writeLargeList's files, ending with "/"
    std::unique_ptr<MainWindowHarness> h;
};

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
