// The library tree in the main window: deleting folders, moving or copying entries onto
// another play list's node, and adding files dragged from the file list.
#include "LibraryFixture.h"

#include "browser/FileListModel.h"
#include "core/ErrorGuard.h"
#include "system/DesktopShell.h"
#include "widgets/DirTree.h"
#include "platform/IniFile.h"
#include "playback/Player.h"
#include "support/ScriptedDevice.h"
#include "support/WriteFailure.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>

#include <algorithm>

namespace {
// The centre of the node's row in viewport coordinates, which is where a drop is aimed. The node
// has to be visible: under a collapsed parent visualRect is empty and the point would mean
// nothing.
QPoint pointOf(QTreeView* tree, const QModelIndex& i) { return tree->visualRect(i).center(); }
}  // namespace

TEST_F(LibraryUi, DeleteIsRefusedWhilePlayingOrPausedFromThatFolder) {
    // Local to the test, while the window belongs to the fixture and would last until TearDown.
    // That is why the window is reset at the end of the body.
    ScriptedDevice device;
    PlayListEntry song = entry("r", 1);
    // A real file replaces the made-up /music path, so that there is something to play.
    song.Path = TestEnv::makeTempDir("music") + "/r.mp3";
    TestEnv::writeFile(song.Path, "ID3");
    writeList("Rock", "Rock", {song});
    construct(&device);
    h->show();
    selectAndSettle("Rock");
    // Playing or paused, the player's IsPlaying is what counts.
    selectEntries({0});
    h->action("PLAY")->trigger();
    ASSERT_TRUE(h->player()->isPlaying());
    {
        h->dialogs.asked.clear();
        // One answer for the question. The refusal comes after it, as a plain notice, so even a
        // confirmed delete stops before the shell is called.
        h->dialogs.answers = {ModalResult::Ok};
        h->action("Deleteitem2")->trigger();
        ASSERT_EQ(h->dialogs.asked.size(), 2u);
        EXPECT_EQ(h->dialogs.asked[0].text, "Are you sure you want to delete selected folder?");
        EXPECT_EQ(h->dialogs.asked[0].icon, MsgIcon::Question);
        EXPECT_EQ(h->dialogs.asked[0].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(h->dialogs.asked[1].text, "Cant remove folder of active play list while playing mode.");
        EXPECT_EQ(h->dialogs.asked[1].caption, "Warning");
        EXPECT_EQ(h->dialogs.asked[1].icon, MsgIcon::Information);
        EXPECT_TRUE(h->shell.calls.isEmpty());
        EXPECT_TRUE(QFileInfo(lib + "Rock").isDir());
        EXPECT_EQ(library().selectedNode()->Caption, "Rock");
    }
    h.reset();  // the window goes before its device
}

TEST_F(LibraryUi, DeleteAnsweredCancelOrOnTheRootDoesNothing) {
    QDir().mkpath(lib + "Rock");
    start();
    // After start-up the root is the selected node, and deleting it is turned down before anything
    // is asked.
    h->action("Deleteitem2")->trigger();  // the root: not even the question
    EXPECT_TRUE(h->dialogs.asked.empty());
    selectAndSettle("Rock");
    h->dialogs.answers = {ModalResult::Cancel};
    // The button takes the same way as the menu action: it asks first, and Cancel ends it there.
    h->ui().DeleteFolderButton->click();
    EXPECT_EQ(h->dialogs.asked.size(), 1u);
    EXPECT_TRUE(h->shell.calls.isEmpty());
    EXPECT_EQ(library().model().root()->Children.size(), 1u);
}

TEST_F(LibraryUi, DeleteWhenStoppedSendsTheFolderWithItsSubfoldersToTheTrash) {
    DesktopShell trash;
    writeList("Rock", "Rock", {entry("r1", 1000), entry("r2", 2000)});
    writeList("Rock/Live", "Live", {});
    writeList("Jazz", "Jazz", {entry("j", 3000)});
    writeList("Pop", "Pop", {entry("p", 4000)});
    start();
    // Checks the model's signals and indexes while rows are removed, and aborts on the first
    // inconsistency. It is made after start(), which builds the window and with it the model.
    QAbstractItemModelTester tester(&library().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The harness's shell records the call and passes it on to a real one, so the folder really
    // moves to the trash under the test's home.
    h->shell.realTrash = &trash;
    selectAndSettle("Pop");
    selectAndSettle("Rock");
    // Leaves the list modified when its folder goes. If the edit survived the delete, the next
    // switch would save it and bring the Rock folder back.
    h->ui().edPlayTitle->setText("edited, not to be saved");
    h->dialogs.answers = {ModalResult::Ok};

    h->ui().DeleteFolderButton->click();

    EXPECT_EQ(h->shell.calls, QStringList{"trash " + lib + "Rock"});
    EXPECT_FALSE(QFileInfo::exists(lib + "Rock"));
    // The desktop trash keeps the item under files/ and a matching .trashinfo under info/.
    // Rock/Live is found inside Rock, so the folder went as one item with its subfolders.
    const QString trashDir = TestEnv::home() + "/.local/share/Trash";
    EXPECT_TRUE(QFileInfo(trashDir + "/files/Rock/Live/.Play").isFile());
    const QByteArray info = TestEnv::readFile(trashDir + "/info/Rock.trashinfo");
    EXPECT_TRUE(info.contains("[Trash Info]")) << info.toStdString();
    EXPECT_TRUE(info.contains("Path=")) << info.toStdString();
    EXPECT_EQ(node("")->Children.size(), 2u);
    EXPECT_TRUE(entries().entries().empty());
    // The typed title set the mark, and the delete has to clear it along with the entries.
    EXPECT_FALSE(h->currentPlayList()->model().modified());

    // The tree picked a neighbour; after the delay its list is current.
    LibraryNode* next = library().selectedNode();
    // Which neighbour the tree picks is left open, so the checks below use whatever node is
    // selected.
    ASSERT_NE(next, nullptr);
    settle();
    EXPECT_EQ(h->state().PlayListFile, NodePlayListFile(lib, next));
    // Holds for either neighbour because Jazz and Pop were written with titles equal to their
    // folder names.
    EXPECT_EQ(h->ui().edPlayTitle->text(), next->Caption);
    EXPECT_FALSE(QFileInfo::exists(lib + "Rock"));  // the dropped list was not written back
}

TEST_F(LibraryUi, AFailedTrashChangesNothing) {
    writeList("Rock", "Rock", {entry("r1", 1000)});
    start();
    selectAndSettle("Rock");
    h->dialogs.answers = {ModalResult::Ok};
    h->shell.trashFails = true;
    h->action("Deleteitem2")->trigger();
    EXPECT_EQ(h->shell.calls.size(), 1);
    // Only the question was asked: a trash that reports failure brings no second dialog from here.
    EXPECT_EQ(h->dialogs.asked.size(), 1u);
    EXPECT_EQ(library().selectedNode()->Caption, "Rock");
    EXPECT_EQ(descriptions(), QStringList{"r1"});
    // A running delay would mean that the selection had moved, and the list would be switched
    // although its folder is still there.
    EXPECT_FALSE(library().changeDelay().isRunning());
}

TEST_F(LibraryUi, MovingTwoEntriesAppendsThemInOrderAndCopyingWithCtrlKeepsThem) {
    // The times double from entry to entry, so each subset has its own sum and the total shows
    // exactly which entries are left.
    writeList("", "Root", {entry("e0", 1000), entry("e1", 2000), entry("e2", 4000), entry("e3", 8000)});
    writeList("Target", "Target title", {entry("t0", 500)});
    start();
    const QPoint target = pointOf(tree(), library().model().indexOf(node("Target")));

    // Selected in reverse on purpose: the entries must arrive in list order, e1 before e3, not in
    // the order of selection.
    selectEntries({3, 1});
    transfer().TreeView1DragDrop(h->ui().PlayList, target, Qt::NoModifier);
    EXPECT_EQ(descriptions(), QStringList({"e0", "e2"}));
    // e0 and e2 remain: 1000 + 4000.
    EXPECT_EQ(h->currentPlayList()->model().totalPlayTimeMs(), 5000);
    EXPECT_EQ(h->ui().pnTotalPlayTime->text(), "Total play time 0:05");
    EXPECT_TRUE(h->currentPlayList()->model().modified());
    // The target's file is written at once, while the current list has changed only in memory and
    // is marked modified.
    const PlayListFileContent after = ReadPlayListFile(lib + "Target/.Play");
    ASSERT_EQ(after.Entries.size(), 3u);
    EXPECT_EQ(after.Entries[1].Description, "e1");
    EXPECT_EQ(after.Entries[1].Path, "/music/e1.mp3");
    EXPECT_EQ(after.Entries[1].LengthMs, 2000);
    EXPECT_EQ(after.Entries[2].Description, "e3");
    EXPECT_EQ(after.Title, "Target title");
    EXPECT_EQ(library().selectedNode(), library().model().root());  // the selection stays

    selectEntries({0});
    // Ctrl makes it a copy: e0 is appended to the target and also stays here.
    transfer().TreeView1DragDrop(h->ui().PlayList, target, Qt::ControlModifier);
    EXPECT_EQ(descriptions(), QStringList({"e0", "e2"}));
    // t0, e1, e3 and e0 make 4. The default of -1 would show a missing Count.
    EXPECT_EQ(IniFile(lib + "Target/.Play").readInteger("Main", "Count", -1), 4);
    EXPECT_EQ(ReadPlayListFile(lib + "Target/.Play").Entries[3].Description, "e0");
}

TEST_F(LibraryUi, ADropOnTheCurrentListOrFromElsewhereDoesNothing) {
    writeList("", "Root", {entry("e0", 1000)});
    QDir().mkpath(lib + "Other");
    start();
    const QByteArray before = TestEnv::readFile(lib + ".Play");
    selectEntries({0});
    // On the root's own node, and on empty space (the selected node: the root again).
    transfer().TreeView1DragDrop(h->ui().PlayList, pointOf(tree(), library().model().index(0, 0)), {});
    // Two pixels above the bottom edge, below the few rows of the tree, so no node lies under the
    // point.
    transfer().TreeView1DragDrop(h->ui().PlayList, QPoint(5, tree()->viewport()->height() - 2), {});
    // Not from a list view.
    transfer().TreeView1DragDrop(h->ui().dirtree1, pointOf(tree(), library().model().indexOf(node("Other"))), {});
    EXPECT_EQ(descriptions(), QStringList{"e0"});
    EXPECT_FALSE(h->currentPlayList()->model().modified());
    EXPECT_EQ(TestEnv::readFile(lib + ".Play"), before);
    // Not even an empty list was created for the target.
    EXPECT_FALSE(QFileInfo::exists(lib + "Other/.Play"));
    // While dragging, only the source decides: both list views are accepted and the folder tree is
    // not. Whether the target makes sense is settled at the drop.
    EXPECT_TRUE(transfer().TreeView1DragOver(h->ui().PlayList));
    EXPECT_TRUE(transfer().TreeView1DragOver(h->ui().ListView1));
    EXPECT_FALSE(transfer().TreeView1DragOver(h->ui().dirtree1));
}

TEST_F(LibraryUi, AFailedWriteToTheTargetKeepsTheEntriesInTheCurrentList) {
    writeList("", "Root", {entry("e0", 1000), entry("e1", 2000)});
    writeList("Target", "T", {});
    start();
    const QByteArray before = TestEnv::readFile(lib + "Target/.Play");
    selectEntries({0, 1});
    {
        TestEnv::FullDisk full;
        // The drop is called directly, so the exception of the failed write would leave the test.
        // The guard turns it into the message that is checked below.
        runGuarded(h->dialogs, [&] {
            transfer().TreeView1DragDrop(
                h->ui().PlayList, pointOf(tree(), library().model().indexOf(node("Target"))), {});
        });
    }
    ASSERT_EQ(h->dialogs.asked.size(), 1u);
    EXPECT_TRUE(h->dialogs.asked[0].text.contains("Target")) << h->dialogs.asked[0].text.toStdString();
    // The target is written before anything is removed. In the other order a failed write would
    // lose both entries, as they would be in neither list.
    EXPECT_EQ(descriptions(), QStringList({"e0", "e1"}));
    EXPECT_FALSE(h->currentPlayList()->model().modified());
    EXPECT_EQ(TestEnv::readFile(lib + "Target/.Play"), before);
}

TEST_F(LibraryUi, EachDragSourceAddsItsOwnItemsToTheNodeItLandsOn) {
    // The file list drags song.mp3 and notes.txt; by the drop its selection is tune.ogg, and
    // the play list's selection is e1. Only what a drag carries may land on the node.
    const struct {
        const char* source;
        const char* node;  // "" the root, whose list is current
        QStringList target;   // the Target node's list afterwards
        QStringList current;  // the current play list afterwards
        bool modified;
    } cases[] = {
        {"ListView1", "Target", {"t0", "song.mp3"}, {"e0", "e1", "e2"}, false},
        {"ListView1", "", {"t0"}, {"e0", "e1", "e2", "song.mp3"}, true},
        {"PlayList", "Target", {"t0", "e1"}, {"e0", "e2"}, true},
        {"dirtree1", "Target", {"t0"}, {"e0", "e1", "e2"}, false},
    };
    // A round changes the lists, so each one writes both again and restarts the window. Target's
    // file is read back from disk, while the current list is read from the model.
    for (const auto& c : cases) {
        const std::string name = std::string(c.source) + " onto \"" + c.node + "\"";
        writeList("", "Root", {entry("e0", 1000), entry("e1", 2000), entry("e2", 4000)});
        writeList("Target", "Target", {entry("t0", 500)});
        const QString dir = TestEnv::makeTempDir("dragged") + "/";
        for (const char* n : {"notes.txt", "song.mp3", "tune.ogg"}) TestEnv::writeFile(dir + n, "ID3");
        start();
        h->folderTimer().setInterval(0);
        h->ui().dirtree1->setDirectory(dir);
        FileListModel& files = *h->fileList();
        ASSERT_EQ(files.count(), 3) << name;
        QItemSelectionModel* picked = h->ui().ListView1->selectionModel();
        picked->select(files.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        picked->select(files.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Taken while rows 0 and 1 are selected, as at the start of a drag. The caller owns the
        // object that mimeData returns. The selection then moves to row 2, so a drop that read the
        // selection instead of the data would add tune.ogg.
        std::unique_ptr<QMimeData> data(files.mimeData(picked->selectedIndexes()));
        picked->select(files.index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        selectEntries({1});

        // The widget is looked up by its object name, so the names in the table must be those of
        // the window.
        QObject* source = f().findChild<QObject*>(c.source);
        ASSERT_NE(source, nullptr) << name;
        const QPoint at = pointOf(tree(), library().model().indexOf(node(c.node)));
        // The file data goes along with every source, even the play list and the folder tree. A
        // drop from the play list has to ignore it and take the selected e1, and one from the
        // folder tree has to add nothing.
        runGuarded(h->dialogs, [&] { transfer().TreeView1DragDrop(source, at, Qt::NoModifier, data.get()); });

        QStringList target;
        for (const PlayListEntry& e : ReadPlayListFile(lib + "Target/.Play").Entries) target << e.Description;
        // notes.txt was in the data as well but is in no expected list: only the audio file
        // becomes an entry.
        EXPECT_EQ(target, c.target) << name;
        EXPECT_EQ(descriptions(), c.current) << name;
        EXPECT_EQ(h->currentPlayList()->model().modified(), c.modified) << name;
        EXPECT_TRUE(h->dialogs.asked.empty()) << name;
        // Gives end() when the song is not in the list, so the path checks below apply only where
        // a case put it.
        const auto added = [&](const std::vector<PlayListEntry>& list) {
            return std::find_if(list.begin(), list.end(),
                                [](const PlayListEntry& e) { return e.Description == "song.mp3"; });
        };
        // Kept in a named variable because the iterator found below points into it.
        const std::vector<PlayListEntry> there = ReadPlayListFile(lib + "Target/.Play").Entries;
        if (auto e = added(there); e != there.end()) {
            EXPECT_EQ(e->Path, dir + "song.mp3") << name;
        }
        if (auto e = added(entries().entries()); e != entries().entries().end()) {
            EXPECT_EQ(e->Path, dir + "song.mp3") << name;
        }
    }
}
