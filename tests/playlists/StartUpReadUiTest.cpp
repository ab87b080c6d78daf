// Start-up with a large library: the tree and the root play list are read on worker threads and
// shown after the window's first show, with exactly what the reading on the UI thread gives;
// whatever comes before that meets the lists read, and nothing unread is ever saved. A switch
// to a large list in the tree reads it the same way.
#include "LibraryFixture.h"
#include "browser/FileListModel.h"
#include "widgets/DirTree.h"
#include "playback/Player.h"
#include "support/ScriptedDevice.h"

#include <QFile>
#include <QFileInfo>

namespace {

class StartUpRead : public LibraryUi {
protected:
    static constexpr int Entries = LargeListEntries;
    static constexpr int TopFolders = 30;   // 30 + 30 * 10 = 330 folders
    static constexpr int SubFolders = 10;

    void writeLargeRootList() { writeLargeList(""); }
    void makeLargeTree() {
        for (int a = 0; a < TopFolders; ++a)
            for (int b = 0; b < SubFolders; ++b)
                QDir().mkpath(lib + QStringLiteral("Artist %1/Album %2").arg(a).arg(b));
        ASSERT_GT(TopFolders * (SubFolders + 1), Library::StartUpTreeFolders);
    }
    QByteArray rootFileBytes() {
        QFile f(lib + ".Play");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
};

// The tree as nested captions, in the model's order.
QStringList captions(const LibraryNode& node, const QString& above = {}) {
    QStringList out{above + node.Caption};
    for (const auto& c : node.Children) out += captions(*c, above + node.Caption + "/");
    return out;
}

struct ShownEntry {
    QString path, description;
    int lengthMs = 0, image = 0;
    bool operator==(const ShownEntry&) const = default;
};
std::vector<ShownEntry> shown(const std::vector<PlayListEntry>& entries) {
    std::vector<ShownEntry> out;
    for (const PlayListEntry& e : entries) out.push_back({e.Path, e.Description, e.LengthMs, e.Image});
    return out;
}

TEST_F(StartUpRead, TheReadsWaitForTheFirstShowAndFillTheListsWithWhatTheUiThreadReads) {
    writeLargeRootList();
    makeLargeTree();
    construct();
    // Before the show: the root alone, selected; no entries yet.
    EXPECT_TRUE(library().readsPending());
    EXPECT_EQ(entries().count(), 0);
    ASSERT_NE(library().model().root(), nullptr);
    EXPECT_TRUE(library().model().root()->Children.empty());
    EXPECT_EQ(library().selectedNode(), library().model().root());

    showAndFill();
    const PlayListFileContent read = ReadPlayListFile(lib + ".Play");
    EXPECT_TRUE(shown(entries().entries()) == shown(read.Entries));
    EXPECT_EQ(entries().count(), Entries);
    EXPECT_EQ(entries().entry(3 * 7).Image, int(ImageOrdinary));
    EXPECT_EQ(entries().entry(3 * 7 + 1).Image, int(ImageNotFound));
    EXPECT_EQ(h->ui().edPlayTitle->text(), "Everything");
    EXPECT_EQ(h->state().PlayListFile, lib + ".Play");
    EXPECT_FALSE(h->currentPlayList()->model().modified());
    EXPECT_EQ(captions(*library().model().root()), captions(*BuildPlayListTree(lib)));
    EXPECT_EQ(library().selectedNode(), library().model().root());
    EXPECT_TRUE(tree()->isExpanded(library().model().indexOf(library().model().root())));
    EXPECT_FALSE(library().changeDelay().isRunning());  // no switch follows the tree
    EXPECT_TRUE(h->dialogs.messages().isEmpty());

    // "Reread play list tree" reads both at once on the UI thread: the same lists.
    const QStringList tree = captions(*library().model().root());
    h->actions().run("Rereadplaylisttree1");
    EXPECT_TRUE(shown(entries().entries()) == shown(read.Entries));
    EXPECT_EQ(captions(*library().model().root()), tree);
}

// Which path start-up takes: the UI thread up to the limits, the workers above them.
TEST_F(StartUpRead, SmallLibrariesAreReadBeforeTheWindowShowsAsBefore) {
    struct Case {
        int folders;
        int entries;
        bool treePending, listPending;
    };
    // 900 short entries lie below the limit, 3000 above it.
    const Case cases[] = {
        {Library::StartUpTreeFolders, 900, false, false},
        {Library::StartUpTreeFolders + 1, 900, true, false},
        {5, 3000, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.folders << " folders, " << c.entries << " entries");
        h.reset();
        QDir(lib).removeRecursively();
        for (int i = 0; i < c.folders; ++i) QDir().mkpath(lib + QStringLiteral("F%1").arg(i));
        std::vector<PlayListEntry> list;
        for (int i = 0; i < c.entries; ++i) list.push_back(entry(QStringLiteral("t%1").arg(i), i));
        writeList("", "List", list);
        ASSERT_EQ(QFileInfo(lib + ".Play").size() > Library::LargeListBytes, c.listPending);

        construct();
        EXPECT_EQ(library().model().root()->Children.empty(), c.treePending);
        EXPECT_EQ(entries().count(), c.listPending ? 0 : c.entries);
        showAndFill();
        EXPECT_EQ(int(library().model().root()->Children.size()), c.folders);
        EXPECT_EQ(entries().count(), c.entries);
    }
}

// A command that comes before the reads are shown meets the lists read: it waits for them.
TEST_F(StartUpRead, ACommandBeforeTheReadsAreShownActsOnTheListsRead) {
    writeLargeRootList();
    makeLargeTree();
    const QString extra = music + "extra.mp3";
    TestEnv::writeFile(extra, "");

    // Files from outside join the list read, after its entries. The window is shown, and the
    // command comes before the event loop could show the reads.
    construct();
    h->settings().AutoStartPlay = false;
    f().show();
    ASSERT_TRUE(library().readsPending());
    f().runCommandLine({"--enqueue", "--", extra}, false);
    EXPECT_FALSE(library().readsPending());
    ASSERT_EQ(entries().count(), Entries + 1);
    EXPECT_EQ(entries().entry(0).Description, "Track 0");
    EXPECT_EQ(entries().entry(Entries).Path, extra);
    EXPECT_EQ(int(library().model().root()->Children.size()), TopFolders);
    f().close();
    const PlayListFileContent saved = ReadPlayListFile(lib + ".Play");
    ASSERT_EQ(int(saved.Entries.size()), Entries + 1);
    EXPECT_EQ(saved.Entries.back().Path, extra);
    EXPECT_EQ(saved.Title, "Everything");

    // "Delete": the selection of the empty list shown before is gone with it, nothing goes.
    writeLargeRootList();
    const QByteArray before = rootFileBytes();
    construct();
    f().show();
    ASSERT_TRUE(library().readsPending());
    h->actions().run("Deleteitem1");
    EXPECT_EQ(entries().count(), Entries);
    EXPECT_FALSE(h->currentPlayList()->model().modified());

    // "New subfolder" of the root joins the tree read.
    h->actions().run("ADDSUBITEM");
    acceptEditor("Fresh");
    EXPECT_TRUE(QFileInfo(lib + "Fresh").isDir());
    EXPECT_EQ(int(library().model().root()->Children.size()), TopFolders + 1);
    EXPECT_EQ(captions(*library().model().root()), captions(*BuildPlayListTree(lib)));
    f().close();
    EXPECT_EQ(rootFileBytes(), before);
}

// A drop on the tree while only its root stands was aimed at the root, not at the node that
// takes the point once the tree is shown.
TEST_F(StartUpRead, ADropOnTheTreeBeforeItIsShownLandsOnTheRoot) {
    writeLargeRootList();
    makeLargeTree();
    const QString dropped = music + "dropped.mp3";
    TestEnv::writeFile(dropped, "");
    construct();
    h->settings().ReadTimeInPlayList = false;
    f().show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // the views' sizes
    ASSERT_TRUE(library().readsPending());
    const QRect root = tree()->visualRect(library().model().indexOf(library().model().root()));
    ASSERT_TRUE(root.isValid());
    const QPoint below(root.center().x(), root.bottom() + root.height() / 2 + 1);

    FileListRow row;
    row.FileName = "dropped.mp3";
    row.FullPath = dropped;
    FileRowsMimeData data({row});
    transfer().TreeView1DragDrop(h->ui().ListView1, below, Qt::NoModifier, &data);
    ASSERT_EQ(entries().count(), Entries + 1);
    EXPECT_EQ(entries().entry(Entries).Path, dropped);
    EXPECT_EQ(library().model().node(tree()->indexAt(below)), node("Artist 0"));  // now
    EXPECT_FALSE(QFileInfo::exists(lib + "Artist 0/.Play"));
    entries().clear();  // nothing to save at the close
}

// Closing before the list is shown never writes the unread list over the file, even after the
// title box was typed into.
TEST_F(StartUpRead, ClosingBeforeTheListIsShownLeavesTheFileAsItWas) {
    writeLargeRootList();
    const QByteArray before = rootFileBytes();
    construct();
    QTest::keyClicks(h->ui().edPlayTitle, "Mine");
    ASSERT_TRUE(h->currentPlayList()->model().modified());
    EXPECT_TRUE(f().close());
    EXPECT_EQ(rootFileBytes(), before);
    EXPECT_TRUE(h->dialogs.messages().isEmpty());
}

// The player's file in the list read is marked and followed as in a list read at once.
TEST_F(StartUpRead, ThePlayersEntryIsFollowedInTheListRead) {
    writeLargeRootList();
    ScriptedDevice device;
    device.setFileName(music + "Track 2000.mp3");  // no such file: its mark says not found
    construct(&device);
    showAndFill();
    EXPECT_EQ(h->player()->playingItem(), 2000);
    EXPECT_EQ(entries().entry(2000).Image, int(ImageOrdinary));
    EXPECT_EQ(entries().entry(2002).Image, int(ImageNotFound));
    entries().clear();  // nothing to save at the close
}

// A root play list that cannot be read is reported as at a start-up that reads it at once, and
// the empty list stays bound to it: its saves are refused, the file stays whole.
TEST_F(StartUpRead, ARootListThatCannotBeReadIsReportedAfterTheShow) {
    // A folder in the .Play file's place, large enough for the worker.
    const QString folder = lib + ".Play";
    QDir().mkpath(folder);
    for (int i = 0; i < 4000; ++i)
        TestEnv::writeFile(folder + QStringLiteral("/a-long-name-that-makes-the-folder-large-%1").arg(i), "");
    ASSERT_GT(QFileInfo(folder).size(), Library::LargeListBytes);
    QString expected;
    try {
        ReadPlayListFile(folder);
    } catch (const SonabelError& e) {
        expected = e.message();
    }
    ASSERT_FALSE(expected.isEmpty());

    construct();
    EXPECT_TRUE(h->dialogs.messages().isEmpty());
    showAndFill();
    EXPECT_EQ(h->dialogs.messages(), QStringList{expected});
    EXPECT_EQ(h->state().PlayListFile, folder);
    EXPECT_EQ(entries().count(), 0);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

}  // namespace

// A switch to a large list reads it on a worker while the list before stays shown; the list read
// is shown as soon as it is in, and whatever comes first meets it: a command that adds acts on
// it, one on the selected entries finds none (they were the old list's), a close saves the old
// list as the switch did and leaves the new one's file as it was; a switch back before it is in
// drops the read, and the list before stays.
TEST_F(StartUpRead, ASwitchToALargeListIsReadOnAWorkerAndWhatComesFirstMeetsIt) {
    enum What { Wait, Append, DeleteSelected, Close, SwitchBack };
    for (What what : {Wait, Append, DeleteSelected, Close, SwitchBack}) {
        SCOPED_TRACE(int(what));
        QDir(lib).removeRecursively();
        writeList("a", "A", {entry("a1", 1000), entry("a2", 2000)});
        writeLargeList("big");
        const QString bigFile = PlayListFileOfFolder(lib + "big");
        const QByteArray bigBefore = TestEnv::readFile(bigFile);
        const std::vector<ShownEntry> bigList = shown(ReadPlayListFile(bigFile).Entries);
        const QString folder = TestEnv::makeTempDir("media") + "/";
        TestEnv::writeFile(folder + "f1.mp3", "ID3");

        construct();
        showAndFill();
        h->settings().AutoStartPlay = false;
        h->folderTimer().setInterval(0);
        h->ui().dirtree1->setDirectory(folder);
        selectAndSettle("a");
        selectEntries({0});
        h->ui().edPlayTitle->setText("A typed");  // saved by the switch
        click(node("big"));
        settle();
        ASSERT_TRUE(library().readsPending());
        EXPECT_EQ(descriptions(), QStringList({"a1", "a2"})) << "the list before stays shown";
        EXPECT_EQ(ReadPlayListFile(lib + "a/.Play").Title, "A typed");

        switch (what) {
        case Wait:
            ASSERT_TRUE(QTest::qWaitFor([&] { return !library().readsPending(); }, 20000));
            EXPECT_EQ(shown(entries().entries()), bigList);
            EXPECT_EQ(h->ui().edPlayTitle->text(), "Everything");
            EXPECT_FALSE(h->currentPlayList()->model().modified());
            break;
        case Append: {
            h->action("APPEND")->trigger();
            std::vector<PlayListEntry> all = entries().entries();
            ASSERT_EQ(all.size(), bigList.size() + 1);
            EXPECT_EQ(all.back().Path, folder + "f1.mp3");
            all.pop_back();
            EXPECT_EQ(shown(all), bigList);
            break;
        }
        case DeleteSelected:
            h->action("Deleteitem1")->trigger();
            EXPECT_EQ(shown(entries().entries()), bigList);
            EXPECT_EQ(ReadPlayListFile(lib + "a/.Play").Entries.size(), 2u);
            break;
        case Close:
            EXPECT_TRUE(f().close());
            EXPECT_EQ(TestEnv::readFile(bigFile), bigBefore);
            EXPECT_EQ(ReadPlayListFile(lib + "a/.Play").Title, "A typed");
            break;
        case SwitchBack:
            click(node("a"));
            settle();
            EXPECT_FALSE(library().readsPending());
            QTest::qWait(200);  // time enough for the dropped read to come, were it not dropped
            EXPECT_EQ(descriptions(), QStringList({"a1", "a2"}));
            EXPECT_EQ(h->state().PlayListFile, lib + "a/.Play");
            EXPECT_EQ(TestEnv::readFile(bigFile), bigBefore);
            h.reset();
            continue;
        }
        EXPECT_EQ(h->state().PlayListFile, bigFile);
        EXPECT_TRUE(h->dialogs.messages().isEmpty());
        h.reset();
    }
}
