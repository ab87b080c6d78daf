/*
 * Drives the folder tree, folder box, file list and status panels of the browser on temporary
 * folders holding files of known sizes. A test lists a folder either directly through listNow or
 * by moving the tree, which goes through FolderTimer before the model is reset; tests that need
 * this second path to finish at once set the interval to 0 first. Settings.KBM picks the unit (0
 * bytes, 1 KB, 2 MB, 3 GB) and is set before the listing whose texts it shapes.
 */
#include "BrowserFixture.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Returns the path with its trailing slash, so a file's full path is plain folder + name. The
// content is `size` letters, which makes the listed size known in advance.
QString folderWith(const QString& prefix, const QList<QPair<QString, qint64>>& files) {
    const QString dir = TestEnv::makeTempDir(prefix) + "/";
    for (const auto& [name, size] : files) TestEnv::writeFile(dir + name, QByteArray(size, 'x'));
    return dir;
}

TEST(FolderListingPanels, EmptyFolderTotalsInTheChosenUnit) {
    BrowserFixture f;
    const QString dir = folderWith("empty", {});
    f.listNow(dir);
    EXPECT_EQ(f.model.count(), 0);
    EXPECT_EQ(f.pnTotal->text(), "0 Mbytes in 0 file(s)");
    f.Settings.KBM = 0;
    f.listNow(dir);
    EXPECT_EQ(f.pnTotal->text(), "0 bytes in 0 file(s)");
    // A folder that cannot be read, or none at all, gives the same empty list.
    f.Settings.KBM = 2;
    for (const QString& bad : {dir + "missing/", QString("?")}) {
        f.listNow(bad);
        EXPECT_EQ(f.model.count(), 0);
        EXPECT_EQ(f.pnTotal->text(), "0 Mbytes in 0 file(s)");
    }
}

TEST(FolderListingPanels, SizesAndTotalsDivideOnce) {
    BrowserFixture f;
    // Each text is divided from its own byte count: 1500000 gives 1.43 and 3000000 gives 2.86, cut
    // to 1 and 2. The total divides the sum, 4500000, to 4.29 and so shows 4; adding the two shown
    // sizes would give 3.
    f.listNow(folderWith("mb", {{"a.wav", 1500000}, {"b.wav", 3000000}}));
    EXPECT_EQ(f.sizes(), QStringList({"1 MB", "2 MB"}));
    EXPECT_EQ(f.pnTotal->text(), "4 Mbytes in 2 file(s)");

    f.Settings.KBM = 1;
    // One byte short of 1024 is still cut to 0, not rounded up.
    f.listNow(folderWith("kb", {{"small", 1023}}));
    EXPECT_EQ(f.sizes(), QStringList({"0 KB"}));
    f.Settings.KBM = 0;
    f.listNow(folderWith("zero", {{"nothing", 0}}));
    EXPECT_EQ(f.sizes(), QStringList({"0"}));
}

TEST(FolderListingPanels, SparseThreeGiBFileShowsItsTrueSize) {
    BrowserFixture f;
    const QString dir = TestEnv::makeTempDir("big") + "/";
    QFile big(dir + "huge.iso");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Growing an empty file by resize leaves a hole, so the test need not write 3 GiB of data. The
    // size, 3221225472, is past the signed 32-bit limit of 2147483647, and the LL suffix keeps the
    // shift itself from overflowing int.
    ASSERT_TRUE(big.resize(3LL << 30));
    big.close();
    f.listNow(dir);
    ASSERT_EQ(f.model.count(), 1);
    EXPECT_EQ(f.model.row(0).ByteSize, 3LL << 30);
    EXPECT_EQ(f.model.row(0).SizeText, "3072 MB");
    EXPECT_EQ(f.pnTotal->text(), "3072 Mbytes in 1 file(s)");
    f.Settings.KBM = 3;
    f.listNow(dir);
    EXPECT_EQ(f.model.row(0).SizeText, "3 GB");
    EXPECT_EQ(f.pnTotal->text(), "3 Gbytes in 1 file(s)");
}

TEST(FolderListingPanels, SelectionSummaryAndOpenPrint) {
    BrowserFixture f;
    f.Settings.KBM = 1;
    f.listNow(folderWith("sel", {{"one", 1024}, {"two", 2048}, {"three", 5}}));
    EXPECT_EQ(f.pnCurrent->text(), "No selection");
    EXPECT_FALSE(f.OPEN.isEnabled());

    QItemSelectionModel* sel = f.ListView1->selectionModel();
    // Rows stand in name order, not in the order of creation, so the row numbers are looked up
    // before selecting.
    const int one = f.names().indexOf("one"), two = f.names().indexOf("two");
    sel->select(f.model.index(one, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(f.model.index(two, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // 1024 + 2048 = 3072 bytes, or 3 KB; the five bytes of the unselected file do not count.
    EXPECT_EQ(f.pnCurrent->text(), "3 Kbytes in 2 selected file(s)");
    EXPECT_TRUE(f.OPEN.isEnabled());
    EXPECT_TRUE(f.PRINT.isEnabled());

    sel->clearSelection();
    EXPECT_EQ(f.pnCurrent->text(), "No selection");
    EXPECT_FALSE(f.OPEN.isEnabled());
    EXPECT_FALSE(f.PRINT.isEnabled());
}

TEST(FolderListingPanels, FilesOnlyHiddenIncludedInNameOrder) {
    BrowserFixture f;
    // The names are given out of order, so the order checked below has to come from the listing.
    const QString dir = folderWith("kinds", {{"zeta", 1}, {".hidden", 1}, {"beta", 1}, {"alpha", 1}});
    QDir().mkpath(dir + "subfolder");
    QDir().mkpath(dir + "aaa-folder");
    f.listNow(dir);
    const QStringList got = f.names();
    EXPECT_TRUE(got.contains(".hidden"));
    EXPECT_FALSE(got.contains("subfolder"));
    EXPECT_FALSE(got.contains("aaa-folder"));
    QStringList plain = got;
    // Taken out before the comparison, which leaves open where a leading dot sorts among the other
    // names.
    plain.removeAll(".hidden");
    EXPECT_EQ(plain, QStringList({"alpha", "beta", "zeta"}));
    EXPECT_EQ(f.model.row(got.indexOf("beta")).FullPath, dir + "beta");
}

TEST(FolderDelay, ThreeQuickChangesGiveOneListingAfterTheLast) {
    BrowserFixture f;
    const QString a = folderWith("walk_a", {{"a", 1}});
    const QString b = folderWith("walk_b", {{"b", 1}});
    const QString c = folderWith("walk_c", {{"c1", 1}, {"c2", 1}});
    // A listing resets the model once, so counting resets counts listings.
    QSignalSpy listings(&f.model, &QAbstractItemModel::modelReset);

    f.dirtree1->setDirectory(a);
    QTest::qWait(100);
    f.dirtree1->setDirectory(b);
    QTest::qWait(100);
    f.dirtree1->setDirectory(c);
    QElapsedTimer sinceLast;
    sinceLast.start();
    EXPECT_EQ(listings.count(), 0);
    // The folder box follows the tree at once; only the file list waits for the timer.
    EXPECT_EQ(f.cbDir->currentText(), c);

    // About 440 ms have now passed since the first change and 340 since the second, both beyond
    // the 280 ms bound checked below, but only 240 since the third. A timer that was not restarted
    // by each change would have listed by now.
    QTest::qWait(240);
    EXPECT_EQ(listings.count(), 0);  // the first two changes were pushed back, not listed
    ASSERT_TRUE(listings.wait(2000));
    EXPECT_GE(sinceLast.elapsed(), 280);  // window timers may fire up to 5% early
    // Leaves time for a surplus second listing to show up before the count is checked.
    QTest::qWait(400);
    EXPECT_EQ(listings.count(), 1);
    EXPECT_EQ(f.names(), QStringList({"c1", "c2"}));
    EXPECT_FALSE(f.FolderTimer.isRunning());
}

TEST(FolderDelay, ZeroDelayListsAtOnceAndRereadListsAgain) {
    BrowserFixture f;
    // With no delay the list is filled inside setDirectory, so the names can be checked on the
    // next line without running the event loop.
    f.FolderTimer.setInterval(0);
    const QString dir = folderWith("now", {{"first", 1}});
    f.dirtree1->setDirectory(dir);
    EXPECT_EQ(f.names(), QStringList({"first"}));

    TestEnv::writeFile(dir + "second", "2");
    // The tree already stands on this folder, so the new file can show up only if the reread lists
    // again without a change of folder.
    f.browser->Rereadtree1Click();
    EXPECT_EQ(f.dirtree1->Directory(), dir);
    EXPECT_EQ(f.names(), QStringList({"first", "second"}));
    EXPECT_EQ(f.browser->presentFolder(), dir);
}

TEST(FolderBox, EnterGoesToTheTypedFolderInItsRealCase) {
    BrowserFixture f;
    f.FolderTimer.setInterval(0);
    const QString dir = folderWith("Typed_Music", {{"song.mp3", 10}});
    QLineEdit* edit = f.cbDir->lineEdit();
    ASSERT_TRUE(edit);

    edit->setText(dir.toLower().chopped(1));  // lower case, no trailing "/"
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(f.dirtree1->Directory(), dir);
    EXPECT_EQ(f.cbDir->currentText(), dir);
    EXPECT_EQ(f.names(), QStringList({"song.mp3"}));
    EXPECT_EQ(f.cbDir->count(), 0);  // typed folders never become bookmarks

    // A folder that does not exist moves neither the tree nor the list, and the typed text stays
    // in the box to be corrected.
    const QString typo = dir + "no-such-folder";
    edit->setText(typo);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(f.dirtree1->Directory(), dir);
    EXPECT_EQ(f.cbDir->currentText(), typo);
    EXPECT_EQ(f.names(), QStringList({"song.mp3"}));
    // A key other than Enter is reported as not handled.
    EXPECT_FALSE(f.aids->ComboBox1KeyPress(Qt::Key_A));
}

TEST(FolderBox, BookmarksKeptOnceInOrderOfAdding) {
    BrowserFixture f;
    const QString one = TestEnv::makeTempDir("bm_one") + "/";
    const QString two = TestEnv::makeTempDir("bm_two") + "/";
    f.aids->ADDBOOKExecute();  // nothing selected: nothing to add
    EXPECT_EQ(f.cbDir->count(), 0);
    f.dirtree1->setDirectory(one);
    // The bookmark is the tree's folder, not the text in the box. Adding it twice stores it once,
    // and neither call disturbs what was typed.
    f.cbDir->setEditText("typed text");
    f.aids->ADDBOOKExecute();
    f.aids->ADDBOOKExecute();
    EXPECT_EQ(f.cbDir->currentText(), "typed text");
    f.dirtree1->setDirectory(two);
    f.aids->ADDBOOKExecute();
    EXPECT_EQ(f.cbDir->count(), 2);
    EXPECT_EQ(f.cbDir->itemText(0), one);
    EXPECT_EQ(f.cbDir->itemText(1), two);
}

// Bookmarks compare by the exact path: folders whose names differ in case are both kept.
TEST(FolderBox, BookmarksCompareByExactPath) {
    const QString base = TestEnv::makeTempDir("bm_case") + "/";
    // Needs a file system that tells case apart; elsewhere the pairs would be one folder each and
    // the cases below would mean nothing.
    for (const char* sub : {"Case/a", "Case/A", "music", "Music"}) QDir().mkpath(base + sub);
    struct Case {
        QStringList stored;  // bookmarks before
        const char* present;
        QStringList expected;
    };
    const QString a = base + "Case/a/", A = base + "Case/A/", m = base + "music/", M = base + "Music/";
    // A new bookmark goes to the end and the stored ones keep their places: with {M, a} stored,
    // adding "music" differs from M in case, so it gives {M, a, m}.
    const Case cases[] = {
        {{}, "Case/a", {a}},
        {{a}, "Case/a", {a}},
        {{a}, "Case/A", {a, A}},
        {{A}, "Case/a", {A, a}},
        {{M, a}, "music", {M, a, m}},
        {{M, m}, "Music", {M, m}},
    };
    for (const Case& c : cases) {
        BrowserFixture f;
        f.cbDir->addItems(c.stored);
        f.dirtree1->setDirectory(base + c.present + "/");
        // Guards the case: had the tree picked the twin folder that differs in case, the bookmark
        // check would be testing the wrong path.
        ASSERT_EQ(f.dirtree1->Directory(), base + c.present + "/");
        f.aids->ADDBOOKExecute();
        QStringList items;
        for (int i = 0; i < f.cbDir->count(); ++i) items << f.cbDir->itemText(i);
        EXPECT_EQ(items, c.expected) << c.present;
    }
}

// What is typed stays what was typed: no bookmark completes it, on the way or at Enter.
TEST(FolderBox, TypingIsNeverCompletedFromTheBookmarks) {
    const QString base = TestEnv::makeTempDir("typed") + "/";
    QDir().mkpath(base + "Music/Rock");
    QDir().mkpath(base + "Musicals");
    struct Case {
        QStringList bookmarks;
        QString typed;
        QString expectedFolder;
    };
    // In the second case "Music" begins both bookmarks, and in the third even the slash is typed,
    // so completion would have something to offer. Each time the folder reached is the typed one,
    // with a trailing slash.
    const Case cases[] = {
        {{base + "Music/Rock/"}, base + "Music", base + "Music/"},
        {{base + "Musicals/", base + "Music/Rock/"}, base + "Music", base + "Music/"},
        {{base + "Music/Rock/"}, base + "Music/", base + "Music/"},
        {{base + "Music/Rock/"}, base + "Music/Rock", base + "Music/Rock/"},
    };
    for (const Case& c : cases) {
        BrowserFixture f;
        f.FolderTimer.setInterval(0);
        f.cbDir->addItems(c.bookmarks);
        f.window.show();
        QLineEdit* edit = f.cbDir->lineEdit();
        ASSERT_TRUE(edit);
        f.window.activateWindow();
        edit->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
        edit->clear();
        // Sent key by key to a focused field in an active window, because completion reacts to key
        // input; setText would bypass it and the test would prove nothing.
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(f.dirtree1->Directory(), c.expectedFolder) << c.typed.toStdString();
    }
}

TEST(FolderBox, HidingThePaneKeepsTreeListAndSelection) {
    BrowserFixture f;
    f.window.show();
    f.FolderTimer.setInterval(0);
    const QString dir = folderWith("pane", {{"x", 1}, {"y", 2}});
    f.dirtree1->setDirectory(dir);
    f.ListView1->selectionModel()->select(f.model.index(1, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(f.VISIBLE_FILE.isChecked());

    f.aids->VISIBLE_FILEExecute();  // the header button
    EXPECT_TRUE(f.LEFT_PANEL->isHidden());
    EXPECT_FALSE(f.VISIBLE_FILE.isChecked());
    // The tick is already on again here while the pane is still hidden. At the header button's
    // call it was on with the pane showing. The same method must therefore go by the pane's state
    // and set the tick from it; flipping the tick would end up unchecked here.
    f.VISIBLE_FILE.trigger();  // the tool-bar action toggles its own tick first
    f.aids->VISIBLE_FILEExecute();
    EXPECT_FALSE(f.LEFT_PANEL->isHidden());
    EXPECT_TRUE(f.VISIBLE_FILE.isChecked());

    EXPECT_EQ(f.dirtree1->Directory(), dir);
    EXPECT_EQ(f.names(), QStringList({"x", "y"}));
    // The selection made before hiding, row 1, has to survive both switches, which also shows the
    // list was not refilled.
    const QModelIndexList sel = f.ListView1->selectionModel()->selectedRows();
    ASSERT_EQ(sel.size(), 1);
    EXPECT_EQ(sel[0].row(), 1);
}

TEST(FileList, RenamedCaptionKeepsOrderAndPath) {
    BrowserFixture f;
    const QString dir = folderWith("ren", {{"apple", 1}, {"melon", 1}, {"plum", 1}});
    f.listNow(dir);
    // Returns the row's new place after sorting: "plum" leaves row 2 and as "banana" lands between
    // "apple" and "melon", at row 1. Below, "apple" goes from row 0 to the end as "zucchini",
    // hence 2.
    EXPECT_EQ(f.model.setFileName(2, "banana"), 1);
    EXPECT_EQ(f.names(), QStringList({"apple", "banana", "melon"}));
    EXPECT_EQ(f.model.row(1).FullPath, dir + "banana");
    EXPECT_EQ(f.model.setFileName(0, "zucchini"), 2);
    EXPECT_EQ(f.names(), QStringList({"banana", "melon", "zucchini"}));
}

TEST(FileList, ViewSetupAndDragData) {
    BrowserFixture f;
    const QString dir = folderWith("view", {{"a", 1}, {"b", 1}});
    f.listNow(dir);
    EXPECT_EQ(f.ListView1->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(f.ListView1->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(f.ListView1->dragEnabled());
    EXPECT_EQ(f.ListView1->columnWidth(0), 200);
    EXPECT_EQ(f.model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Size");
    EXPECT_TRUE(f.model.flags(f.model.index(0, 0)) & Qt::ItemIsEditable);

    // Two cells of row 0 are passed, yet its file must appear once in the drag: one URL per row,
    // not per cell.
    std::unique_ptr<QMimeData> mime(f.model.mimeData({f.model.index(0, 0), f.model.index(0, 2),
                                                      f.model.index(1, 0)}));
    EXPECT_EQ(mime->urls(), QList<QUrl>({QUrl::fromLocalFile(dir + "a"), QUrl::fromLocalFile(dir + "b")}));

    QSignalSpy edited(&f.model, &FileListModel::captionEdited);
    // An edit changes nothing in the model; it returns false and emits captionEdited with the new
    // text as second argument.
    EXPECT_FALSE(f.model.setData(f.model.index(1, 0), "c", Qt::EditRole));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited[0][1].toString(), "c");
    EXPECT_EQ(f.names(), QStringList({"a", "b"}));  // the rename decides, not the edit
}

TEST(FileList, HotTrackSelectsTheRowThePointerRestsOn) {
    BrowserFixture f;
    f.window.show();
    f.listNow(folderWith("hover", {{"a", 1}, {"b", 1}, {"c", 1}}));
    QWidget* vp = f.ListView1->viewport();
    const QPoint onB = f.ListView1->visualRect(f.model.index(1, 0)).center();

    // Sends the move straight to the viewport, so the test does not depend on the real pointer. No
    // button is held, which makes it a hover rather than a drag.
    auto restOn = [&](const QPoint& p) {
        QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &move);
    };
    f.browser->setHotTrack(false);
    restOn(onB);
    // Waits out the resting time, so an empty selection means the feature is off and not merely
    // late. The hand cursor shows over a row even then.
    QTest::qWait(700);
    EXPECT_TRUE(f.ListView1->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(vp->cursor().shape(), Qt::PointingHandCursor);

    // Switching it on here reaches the folder tree as well.
    f.browser->setHotTrack(true);
    EXPECT_TRUE(f.dirtree1->HotTrack());
    restOn(onB);
    // The row is selected some time after the move, so this polls for up to two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(f.ListView1->selectionModel()->selectedRows().size(), 1, 2000);
    EXPECT_EQ(f.ListView1->selectionModel()->selectedRows()[0].row(), 1);
    // The file has one byte, which is cut to 0 in megabytes.
    EXPECT_EQ(f.pnCurrent->text(), "0 Mbytes in 1 selected file(s)");
}
}  // namespace

#include "support/MediaFixtures.h"

namespace {
TEST(AudioCd, DiscImageIsARootListingItsTracks) {
    const QString cue = MediaFixtures::writeCdImage(TestEnv::makeTempDir("disc"), {1.0, 2.0});
    BrowserFixture f;
    f.FolderTimer.setInterval(0);
    f.Settings.KBM = 1;
    f.dirtree1->setCdSource(cue);
    const QString root = cue + "/";
    EXPECT_TRUE(f.dirtree1->rootPaths().contains(root));
    EXPECT_EQ(f.dirtree1->audioCdToc().trackCount(), 2);

    // Given without the trailing slash; the tree takes it as the disc's root and reports it with
    // one.
    f.dirtree1->setDirectory(cue);
    EXPECT_EQ(f.dirtree1->Directory(), root);
    EXPECT_EQ(f.names(), QStringList({"Track01.cda", "Track02.cda"}));
    EXPECT_EQ(f.sizes(), QStringList({"172 KB", "344 KB"}));  // 75 and 150 blocks of 2352 bytes
    EXPECT_EQ(f.model.row(1).FullPath, root + "Track02.cda");
    // 225 blocks are 529200 bytes, 516.8 KB, cut to 516.
    EXPECT_EQ(f.pnTotal->text(), "516 Kbytes in 2 file(s)");

    // The disc taken out: the reread finds no disc and leaves its root.
    ASSERT_TRUE(QFile::remove(cue));
    f.browser->Rereadtree1Click();
    EXPECT_FALSE(f.dirtree1->rootPaths().contains(root));
    // Which folder is chosen instead is left open; it just may not be the root that has gone.
    EXPECT_NE(f.dirtree1->Directory(), root);
}
}  // namespace
