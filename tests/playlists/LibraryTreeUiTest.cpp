// The library tree in the main window: building, switching (also under a command that comes
// before the switch settles), new folders and renaming.
#include "LibraryFixture.h"

#include "core/UserSettings.h"
#include "widgets/DirTree.h"
#include "platform/FileNames.h"
#include "platform/IniFile.h"
#include "playlists/PlayListDrop.h"
#include "support/WriteFailure.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Captions of a level in the order the view shows them.
QStringList shown(QAbstractItemModel& m, const QModelIndex& parent) {
    QStringList out;
    // Only the direct children of the parent are read; deeper levels need a call of their own.
    for (int r = 0; r < m.rowCount(parent); ++r) out << m.index(r, 0, parent).data().toString();
    return out;
}
}  // namespace

TEST_F(LibraryUi, StartBuildsThreeLevelsSortedCaseSensitivelyAndShowsTheRootList) {
    for (const char* d : {"rock/Live/1999", "rock/live", "Rock", "jazz", "Jazz/Cool"}) QDir().mkpath(lib + d);
    writeList("", "Everything", {entry("one", 1000)});
    start();
    QAbstractItemModelTester tester(&library().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    QAbstractItemModel& m = library().model();
    const QModelIndex root = m.index(0, 0);
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(root.data().toString(), "Root");
    EXPECT_EQ(library().model().root()->Marker, 1);
    EXPECT_EQ(shown(m, root), QStringList({"jazz", "Jazz", "rock", "Rock"}));
    const QModelIndex rock = m.index(2, 0, root);
    EXPECT_EQ(shown(m, rock), QStringList({"live", "Live"}));
    EXPECT_EQ(shown(m, m.index(1, 0, rock)), QStringList({"1999"}));
    EXPECT_TRUE(tree()->isExpanded(root));

    // The root is selected, its image is the open folder, and its play list is current.
    EXPECT_EQ(tree()->currentIndex(), root);
    EXPECT_EQ(root.data(LibraryTreeModel::ImageIndexRole).toInt(), 1);
    EXPECT_EQ(rock.data(LibraryTreeModel::ImageIndexRole).toInt(), 0);
    EXPECT_EQ(h->state().PlayListFile, lib + ".Play");
    EXPECT_EQ(h->ui().edPlayTitle->text(), "Everything");
    EXPECT_FALSE(h->currentPlayList()->model().modified());  // showing the title is no edit
    EXPECT_EQ(descriptions(), QStringList{"one"});

    // The view's settings the library relies on.
    EXPECT_EQ(tree()->indentation(), 21);
    EXPECT_TRUE(tree()->hasMouseTracking());
    EXPECT_EQ(tree()->toolTip(), "Right click mouse to access menu");
}

TEST_F(LibraryUi, AQuickWalkThroughNodesLoadsOnlyTheLastAfterTheDelay) {
    for (const char* d : {"a", "b", "c"}) writeList(d, QString("List ") + d, {entry(d, 10)});
    start();
    QSignalSpy loads(&entries(), &QAbstractItemModel::modelReset);
    for (const char* d : {"a", "b", "c"}) {
        click(node(d));
        QTest::qWait(100);  // well inside the delay: each step starts the wait again
    }
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(h->state().PlayListFile, lib + ".Play");
    // Nothing but the delay is pending: wait it out for real.
    EXPECT_TRUE(QTest::qWaitFor([&] { return loads.count() > 0; }, 1000));
    QTest::qWait(50);
    EXPECT_EQ(loads.count(), 1);
    EXPECT_EQ(h->state().PlayListFile, lib + "c/.Play");
    EXPECT_EQ(h->ui().edPlayTitle->text(), "List c");
    EXPECT_EQ(descriptions(), QStringList{"c"});
    EXPECT_FALSE(library().changeDelay().isRunning());
}

TEST_F(LibraryUi, SwitchingSavesTheModifiedListToItsOwnFileFirst) {
    writeList("a", "A list", {entry("a1", 1000)});
    writeList("b", "B list", {entry("b1", 2000)});
    start();
    selectAndSettle("a");
    h->ui().edPlayTitle->setText("A renamed");  // typing marks the list modified
    ASSERT_TRUE(h->currentPlayList()->model().modified());
    selectAndSettle("b");

    EXPECT_EQ(ReadPlayListFile(lib + "a/.Play").Title, "A renamed");
    EXPECT_EQ(ReadPlayListFile(lib + "b/.Play").Title, "B list");
    EXPECT_EQ(h->ui().edPlayTitle->text(), "B list");
    EXPECT_EQ(descriptions(), QStringList{"b1"});
    EXPECT_FALSE(h->currentPlayList()->model().modified());
}

TEST_F(LibraryUi, AFailedWriteBackStopsTheSwitchAndKeepsTheOldListCurrent) {
    writeList("a", "A list", {entry("a1", 1000)});
    QDir().mkpath(lib + "b");
    start();
    selectAndSettle("a");
    h->ui().edPlayTitle->setText("changed");
    {
        TestEnv::FullDisk full;
        selectAndSettle("b");
    }
    ASSERT_EQ(h->dialogs.asked.size(), 1u);
    EXPECT_TRUE(h->dialogs.asked[0].text.contains(lib + "a/.Play"));
    EXPECT_EQ(h->state().PlayListFile, lib + "a/.Play");
    EXPECT_TRUE(h->currentPlayList()->model().modified());
    EXPECT_EQ(descriptions(), QStringList{"a1"});
}

TEST_F(LibraryUi, NewFoldersAreNumberedPerRunAndAnExistingFolderIsShared) {
    writeList("Rock", "Rock", {entry("r", 1)});
    start();
    auto tester = std::make_unique<QAbstractItemModelTester>(
        &library().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    selectAndSettle("Rock");
    library().ADDITEMExecute();
    EXPECT_EQ(library().selectedNode()->Caption, "NewFolder0");
    EXPECT_EQ(library().selectedNode()->Parent, library().model().root());
    EXPECT_EQ(library().selectedNode()->Row, 1);  // last of its level until accepted
    acceptEditor();  // the editor was open on it; accepting sorts the level
    EXPECT_EQ(library().selectedNode()->Caption, "NewFolder0");
    EXPECT_EQ(library().selectedNode()->Row, 0);
    // Accepting the name completes the switch to the new node first: its list is current, empty
    // and untitled.
    EXPECT_FALSE(library().changeDelay().isRunning());
    EXPECT_EQ(h->state().PlayListFile, lib + "NewFolder0/.Play");
    EXPECT_EQ(h->ui().edPlayTitle->text(), "untitled");
    EXPECT_TRUE(entries().entries().empty());

    library().ADDSUBITEMExecute();  // below NewFolder0, sharing the counter
    acceptEditor();
    EXPECT_EQ(NodeFolderPath(library().selectedNode()), "NewFolder0/NewFolder1/");
    EXPECT_TRUE(QFileInfo(lib + "NewFolder0/NewFolder1").isDir());
    EXPECT_TRUE(tree()->isExpanded(library().model().indexOf(node("NewFolder0"))));

    // Next run: the counter starts again and the folder on disk is reused, not renamed.
    writeList("NewFolder0", "Kept", {entry("k", 1)});
    tester.reset();
    start();
    selectAndSettle("Rock");
    library().ADDITEMExecute();
    acceptEditor();
    int named0 = 0;
    for (const auto& c : library().model().root()->Children) named0 += c->Caption == "NewFolder0";
    EXPECT_EQ(named0, 2);
    EXPECT_EQ(h->ui().edPlayTitle->text(), "Kept");
    EXPECT_EQ(descriptions(), QStringList{"k"});
    EXPECT_TRUE(QFileInfo(lib + "NewFolder0/NewFolder1").isDir());
}

TEST_F(LibraryUi, NewFolderNeedsANonRootNodeButNewSubfolderWorksOnTheRoot) {
    start();
    EXPECT_TRUE(QFileInfo(lib).isDir());  // start-up makes the library root
    // A library removed outside is made again along with the first new folder.
    QDir(lib).removeRecursively();
    h->action("Rereadplaylisttree1")->trigger();
    ASSERT_EQ(library().selectedNode(), library().model().root());

    QMenu* popup = h->ui().PlayTreePopup;
    emit popup->aboutToShow();
    EXPECT_FALSE(h->action("AddItem1")->isEnabled());
    EXPECT_TRUE(h->action("AddSubitem1")->isEnabled());
    EXPECT_TRUE(h->action("Deleteitem2")->isEnabled());
    EXPECT_TRUE(h->action("Rereadplaylisttree1")->isEnabled());

    h->action("ADDITEM")->trigger();
    EXPECT_TRUE(library().model().root()->Children.empty());
    EXPECT_FALSE(QFileInfo::exists(lib));

    h->action("AddSubitem1")->trigger();
    acceptEditor();
    ASSERT_EQ(library().model().root()->Children.size(), 1u);
    EXPECT_EQ(library().selectedNode()->Caption, "NewFolder0");
    EXPECT_TRUE(QFileInfo(lib + "NewFolder0").isDir());
    emit popup->aboutToShow();
    EXPECT_TRUE(h->action("AddItem1")->isEnabled());

    h->action("AddItem1")->trigger();
    acceptEditor("Named");
    EXPECT_TRUE(QFileInfo(lib + "Named").isDir());
    EXPECT_FALSE(QFileInfo::exists(lib + "NewFolder1"));
    EXPECT_EQ(library().model().root()->Children.size(), 2u);
}

TEST_F(LibraryUi, RenameThroughTheEditorKeepsTheListAndTheNextSaveGoesToTheNewFolder) {
    writeList("beta", "Beta", {entry("b1", 1000)});
    QDir().mkpath(lib + "alpha");
    QDir().mkpath(lib + "beta/inner");
    start();
    QAbstractItemModelTester tester(&library().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    selectAndSettle("beta");
    h->ui().edPlayTitle->setText("Beta edited");

    // The user's own way: the editor on the selected node, a new name, Return.
    tree()->edit(tree()->currentIndex());
    acceptEditor("Aardvark");

    EXPECT_TRUE(QFileInfo(lib + "Aardvark/inner").isDir());
    EXPECT_FALSE(QFileInfo::exists(lib + "beta"));
    EXPECT_EQ(h->state().PlayListFile, lib + "Aardvark/.Play");
    EXPECT_EQ(shown(library().model(), library().model().index(0, 0)), QStringList({"Aardvark", "alpha"}));
    EXPECT_EQ(library().selectedNode()->Caption, "Aardvark");  // still the selected node
    EXPECT_EQ(descriptions(), QStringList{"b1"});
    EXPECT_TRUE(h->currentPlayList()->model().modified());
    EXPECT_TRUE(h->dialogs.asked.empty());

    selectAndSettle("alpha");
    EXPECT_EQ(ReadPlayListFile(lib + "Aardvark/.Play").Title, "Beta edited");
}

TEST_F(LibraryUi, TheRootCannotBeRenamed) {
    start();
    const QModelIndex root = library().model().index(0, 0);
    EXPECT_FALSE(library().model().flags(root) & Qt::ItemIsEditable);
    // setData can be called without an editor, so the missing editable flag is not enough and the
    // model has to refuse the value as well.
    EXPECT_FALSE(library().model().setData(root, "Other"));
    EXPECT_EQ(root.data().toString(), "Root");
}

TEST_F(LibraryUi, ARenameThatCannotBeDoneIsRefusedAndChangesNothing) {
    const struct {
        const char* name;
        const char* caption;
        const char* because;
    } cases[] = {
        {"empty", "", "cannot be empty"},
        {"dot", ".", "is not a folder name"},
        {"dot dot", "..", "is not a folder name"},
        {"slash", "x/y", "cannot hold \"/\""},
        {"existing folder", "other", "exists already"},
        {"existing file", "notes.txt", "exists already"},
        {"folder gone from disk", "fresh", "no such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(lib).removeRecursively();
        writeList("mine", "Mine", {entry("m", 1)});
        QDir().mkpath(lib + "other");
        TestEnv::writeFile(lib + "notes.txt", "x");
        start();
        selectAndSettle("mine");
        if (QString(c.name) == "folder gone from disk") QDir(lib + "mine").removeRecursively();

        EXPECT_FALSE(library().TreeView1Edited(*node("mine"), c.caption));

        ASSERT_EQ(h->dialogs.asked.size(), 1u);
        EXPECT_EQ(h->dialogs.asked[0].caption, "Warning");
        EXPECT_TRUE(h->dialogs.asked[0].text.contains(c.because)) << h->dialogs.asked[0].text.toStdString();
        EXPECT_EQ(library().selectedNode()->Caption, "mine");
        EXPECT_EQ(h->state().PlayListFile, lib + "mine/.Play");
        EXPECT_TRUE(QString(c.name) == "folder gone from disk" || QFileInfo(lib + "mine/.Play").isFile());
        EXPECT_TRUE(QFileInfo(lib + "other").isDir());
    }
}

TEST_F(LibraryUi, RenamingAFolderAboveTheCurrentListTakesPlayListFileAlong) {
    writeList("top/sub", "Sub", {entry("s", 1)});
    start();
    selectAndSettle("top/sub");
    EXPECT_TRUE(library().TreeView1Edited(*node("top"), "Top2"));
    EXPECT_EQ(h->state().PlayListFile, lib + "Top2/sub/.Play");
    EXPECT_EQ(NodeFolderPath(library().selectedNode()), "Top2/sub/");
}

TEST_F(LibraryUi, RereadPicksUpOutsideChangesAndASymbolicLinkLoopDoesNotHang) {
    start();
    QDir().mkpath(lib + "a/b");
    ASSERT_EQ(symlink((lib + "a").toLocal8Bit().constData(), (lib + "a/b/loop").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink(lib.toLocal8Bit().constData(), (lib + "a/toRoot").toLocal8Bit().constData()), 0);
    h->action("Rereadplaylisttree1")->trigger();
    EXPECT_EQ(library().model().root()->subtreeSize(), 5);  // Root, a, b, loop, toRoot
    EXPECT_TRUE(node("a/b/loop")->Children.empty());
    EXPECT_EQ(library().selectedNode(), library().model().root());
    EXPECT_EQ(h->state().PlayListFile, lib + ".Play");
}

TEST_F(LibraryUi, AFolderWhoseNameIsNotUtf8IsListedAndItsListShown) {
    // "müsik" in Latin-1, with its list, a folder inside and a link to it; the list's bytes
    // are those a save writes.
    writeList("plain", "Müsik", {entry("m1", 1000), entry("m2", 2000)});
    const QByteArray list = TestEnv::readFile(lib + "plain/.Play");
    const QByteArray raw = lib.toUtf8() + "m\xfcsik";
    ASSERT_EQ(::mkdir(raw.constData(), 0755), 0);
    ASSERT_EQ(::mkdir(raw + "/caf\xe9", 0755), 0);
    TestEnv::writeFileAt(raw + "/.Play", list);
    ASSERT_EQ(::symlink(raw.constData(), (lib + "link").toUtf8().constData()), 0);
    start();

    const QString name = FileNames::decode(QByteArray("m\xfcsik"));
    ASSERT_EQ(library().model().root()->Children.size(), 3u);
    EXPECT_EQ(node(name)->Children.size(), 1u);
    EXPECT_EQ(node(name + "/" + FileNames::decode(QByteArray("caf\xe9")))->Children.size(), 0u);
    EXPECT_EQ(node("link")->Children.size(), 1u);
    EXPECT_EQ(library().model().indexOf(node(name)).data().toString(), QString::fromUtf8("m\uFFFDsik"));

    selectAndSettle(name);
    EXPECT_EQ(FileNames::encode(h->state().PlayListFile), raw + "/.Play");
    EXPECT_EQ(h->ui().edPlayTitle->text(), QString::fromUtf8("Müsik"));
    EXPECT_EQ(descriptions(), QStringList({"m1", "m2"}));
    EXPECT_TRUE(h->dialogs.asked.empty());

    // A save there cannot keep the name: the switch away is refused with a message naming the
    // file, and both the list shown and the file stay as they were.
    h->ui().edPlayTitle->setText("edited");
    selectAndSettle("plain");
    ASSERT_EQ(h->dialogs.messages().size(), 1);
    EXPECT_TRUE(h->dialogs.messages()[0].contains(lib + "m\\xFCsik/.Play")) << h->dialogs.messages()[0].toStdString();
    EXPECT_EQ(FileNames::encode(h->state().PlayListFile), raw + "/.Play");
    EXPECT_EQ(descriptions(), QStringList({"m1", "m2"}));
    EXPECT_EQ(TestEnv::readFileAt(raw + "/.Play"), list);
}

TEST_F(LibraryUi, ACommandRightAfterAClickOnAnotherNodeActsOnThatNodesList) {
    // Node b was clicked and its delay has not run out when the command comes: the list of a
    // must come through untouched, and the command acts on b's list (commands on the selected
    // entries have none there to act on).
    const struct {
        const char* action;  // null: a file manager's drop of f1.mp3 below the rows
        QStringList current;  // b's list afterwards
    } cases[] = {
        {"LOAD", {"f1.mp3"}},
        {"APPEND", {"b1", "f1.mp3"}},
        {"Deleteitem1", {"b1"}},
        {"Edititem1", {"b1"}},
        {nullptr, {"b1", "f1.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action ? c.action : "drop from a file manager");
        writeList("a", "A", {entry("a1", 1000), entry("a2", 2000)});
        writeList("b", "B", {entry("b1", 3000)});
        const QString folder = TestEnv::makeTempDir("media") + "/";
        TestEnv::writeFile(folder + "f1.mp3", "ID3");
        start();
        h->settings().AutoStartPlay = false;
        h->folderTimer().setInterval(0);
        h->ui().dirtree1->setDirectory(folder);
        selectAndSettle("a");
        selectEntries({0});
        const QByteArray before = TestEnv::readFile(lib + "a/.Play");

        click(node("b"));
        ASSERT_TRUE(library().changeDelay().isRunning());
        if (c.action) {
            h->action(c.action)->trigger();
        } else {
            QWidget* rows = h->ui().PlayList->viewport();
            h->playListDrop()->PlayListDropFiles({folder + "f1.mp3"}, QPoint(5, rows->height() - 2));
        }
        if (auto* editor = h->ui().PlayList->viewport()->findChild<QLineEdit*>()) {
            editor->setText("changed");
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !library().changeDelay().isRunning(); }, 5000));
        QTest::qWait(20);

        EXPECT_EQ(TestEnv::readFile(lib + "a/.Play"), before);
        EXPECT_EQ(h->state().PlayListFile, lib + "b/.Play");
        EXPECT_EQ(descriptions(), c.current);
        EXPECT_EQ(ReadPlayListFile(lib + "b/.Play").Entries.size(), 1u);
        EXPECT_TRUE(h->dialogs.asked.empty());
    }
}

TEST_F(LibraryUi, APressOnThePlayListRightAfterAClickOnAnotherNodeOnlyShowsThatNodesList) {
    // The press would start a selection or a drag of the rows still shown: they are a's, which
    // the pending change is about to replace.
    writeList("a", "A", {entry("a1", 1000), entry("a2", 2000)});
    writeList("b", "B", {entry("b1", 3000), entry("b2", 4000)});
    start();
    selectAndSettle("a");
    click(node("b"));
    QWidget* rows = h->ui().PlayList->viewport();
    const QPoint second = h->ui().PlayList->visualRect(entries().index(1, 0)).center();
    QTest::mousePress(rows, Qt::LeftButton, {}, second);
    QTest::mouseRelease(rows, Qt::LeftButton, {}, second);

    EXPECT_FALSE(library().changeDelay().isRunning());
    EXPECT_EQ(h->state().PlayListFile, lib + "b/.Play");
    EXPECT_EQ(descriptions(), QStringList({"b1", "b2"}));
    EXPECT_FALSE(h->ui().PlayList->selectionModel()->isRowSelected(1, {}));

    // Once the list stands, a press selects as ever.
    QTest::mousePress(rows, Qt::LeftButton, {}, second);
    QTest::mouseRelease(rows, Qt::LeftButton, {}, second);
    EXPECT_TRUE(h->ui().PlayList->selectionModel()->isRowSelected(1, {}));
}

// With Shuffle on, the list a switch shows is shuffled before it plays, whether it was read at
// once or, being large, on a worker thread.
TEST_F(LibraryUi, ASwitchWithShuffleOnShowsTheOtherListShuffled) {
    std::vector<PlayListEntry> small;
    for (int i = 0; i < 8; ++i) small.push_back(entry(QString("s%1").arg(i), 1000));
    writeList("small", "Small", small);
    writeLargeList("large");
    start();
    h->settings().Shuffle = true;
    const auto slotsArePlaces = [&] {
        std::vector<int> slotOf;
        for (const PlayListEntry& e : entries().entries()) slotOf.push_back(e.ShuffleSlot);
        std::sort(slotOf.begin(), slotOf.end());
        for (int p = 0; p < int(slotOf.size()); ++p)
            if (slotOf[size_t(p)] != p) return false;
        return true;
    };
    selectAndSettle("small");
    ASSERT_EQ(entries().count(), 8);
    EXPECT_TRUE(slotsArePlaces());  // not all 0: the order was built
    selectAndSettle("large");
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries().count() == LargeListEntries; }, 20000));
    EXPECT_TRUE(slotsArePlaces());
}
