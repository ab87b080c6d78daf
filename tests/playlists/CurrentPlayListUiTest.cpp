/*
 * Runs the whole main window over a root play list on disk and checks what start-up shows and what
 * closing writes back. Each test prepares the library folder before it builds the harness, because
 * start-up reads the list from there. Closing the window is the save: an unchanged list is left
 * alone, a changed one is written, and a failed write keeps the window open. Messages are recorded
 * by the harness's dialogs, so the tests can count and read them.
 */
#include "frame/AppPaths.h"
#include "frame/MainWindow.h"
#include "playlists/CurrentPlayList.h"
#include "resources/ImageLists.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
// The portable library beside the test's program folder, which the window picks at start-up.
QString libraryRoot() { return TestEnv::home() + "/program/PlayList/"; }

// Also creates the media file of entry 0, so that only entry 1 counts as missing. The bytes are
// the same on each call, so a test can call it again for the expected content. Entry 1 has a
// hexadecimal time, 0x3E8 = 1000 ms, and no description, which lets a save show how it normalises
// both.
QByteArray rootPlayList() {
    const QString here = TestEnv::home() + "/media/here.mp3";
    TestEnv::writeFile(here, "x");
    // LF line ends and an extra section: any rewrite would show.
    return "[Main]\nTitle=Root list\nCount=2\n[Items]\n0=" + here.toUtf8() +
           "\n1=/nowhere/gone.wav\n[Time]\n0=225000\n1=0x3E8\n[Descr]\n0=Here\n[Mine]\nkeep=1\n";
}

// QIcon has no comparison operator, so icons are compared by the pixels they draw at 16 by 16.
QImage imageOf(const QVariant& icon) { return icon.value<QIcon>().pixmap(16, 16).toImage(); }
}  // namespace

TEST(PlayListWindow, StartUpShowsTheLibraryRootsPlayListWithMarksTitleAndTotal) {
    TestEnv::writeFile(libraryRoot() + ".Play", rootPlayList());
    MainWindowHarness h;
    h.show();
    auto* view = h.find<QTreeView>("PlayList");
    ASSERT_EQ(view->model(), &h.currentPlayList()->model());
    const QAbstractItemModel& m = *view->model();
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Description");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Time");
    EXPECT_EQ(view->header()->sectionSize(0), 250);
    EXPECT_EQ(view->header()->sectionSize(1), 60);
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), "Here");
    // 225000 ms is 225 s, or 3:45. The column pads the minutes with a space, which the total below
    // does not do.
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), " 3:45");
    // Without a [Descr] value the path is shown in its place.
    EXPECT_EQ(m.data(m.index(1, 0)).toString(), "/nowhere/gone.wav");
    EXPECT_EQ(imageOf(m.data(m.index(0, 0), Qt::DecorationRole)),
              ImageLists::smallImage(ImageOrdinary).pixmap(16, 16).toImage());
    EXPECT_EQ(imageOf(m.data(m.index(1, 0), Qt::DecorationRole)),
              ImageLists::smallImage(ImageNotFound).pixmap(16, 16).toImage());
    EXPECT_EQ(h.find<QLineEdit>("edPlayTitle")->text(), "Root list");
    // The hexadecimal time is counted too: 225000 + 1000 ms is 226 s, or 3:46.
    EXPECT_EQ(h.find<QLabel>("pnTotalPlayTime")->text(), "Total play time 3:46");
    EXPECT_EQ(h.state().PlayListFile, libraryRoot() + ".Play");
    EXPECT_FALSE(h.currentPlayList()->model().modified());
    EXPECT_TRUE(h.dialogs.asked.empty());
}

TEST(PlayListWindow, UnchangedListIsNotRewrittenOnClose) {
    TestEnv::writeFile(libraryRoot() + ".Play", rootPlayList());
    MainWindowHarness h;
    h.show();
    EXPECT_TRUE(h.form().close());
    // A save would have turned the LF line ends into CRLF, so equal bytes prove that nothing was
    // written.
    EXPECT_EQ(TestEnv::readFile(libraryRoot() + ".Play"), rootPlayList());
}

TEST(PlayListWindow, TypedTitleMarksTheListAndCloseSavesItKeepingOtherSections) {
    TestEnv::writeFile(libraryRoot() + ".Play", rootPlayList());
    MainWindowHarness h;
    h.show();
    auto* title = h.find<QLineEdit>("edPlayTitle");
    title->setFocus();
    // Moves the cursor to the end without selecting, so the typed text extends the title instead
    // of replacing it.
    title->end(false);
    QTest::keyClicks(title, " 2");
    EXPECT_TRUE(h.currentPlayList()->model().modified());
    EXPECT_TRUE(h.form().close());
    const QByteArray saved = TestEnv::readFile(libraryRoot() + ".Play");
    EXPECT_TRUE(saved.startsWith("[Main]\r\nTitle=Root list 2\r\nCount=2\r\n")) << saved.constData();
    // The program's own sections are rewritten, while a section it does not know is carried over,
    // with its line ends changed to CRLF.
    EXPECT_TRUE(saved.contains("[Mine]\r\nkeep=1\r\n"));
    // The time read as 0x3E8 is written back in decimal.
    EXPECT_TRUE(saved.contains("[Time]\r\n0=225000\r\n1=1000\r\n"));
    EXPECT_TRUE(saved.endsWith("[Descr]\r\n0=Here\r\n1=/nowhere/gone.wav\r\n"));
}

TEST(PlayListWindow, FailedSaveOnCloseNamesTheFileKeepsTheWindowTheFlagAndTheOldFile) {
    TestEnv::writeFile(libraryRoot() + ".Play", rootPlayList());
    MainWindowHarness h;
    h.show();
    MainWindow& f = h.form();
    h.find<QLineEdit>("edPlayTitle")->setText("A new title that needs more room than the disk has");
    bool closed;
    {
        // The disk is full for this one close only, so the later close can succeed.
        TestEnv::FullDisk full;
        closed = f.close();
    }
    // close() returns false when the window refuses the close event, here because the save failed.
    EXPECT_FALSE(closed);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(h.currentPlayList()->model().modified());
    ASSERT_EQ(h.dialogs.messages().size(), 1);
    // The message has to carry the path so that the user knows which list was not saved.
    EXPECT_TRUE(h.dialogs.messages()[0].contains(libraryRoot() + ".Play"))
        << h.dialogs.messages()[0].toStdString();
    EXPECT_EQ(TestEnv::readFile(libraryRoot() + ".Play"), rootPlayList());
    EXPECT_TRUE(f.close());  // with room again the next close saves and ends
    EXPECT_TRUE(TestEnv::readFile(libraryRoot() + ".Play").contains("Title=A new title"));
}

TEST(PlayListWindow, MissingLibraryRootStartsEmptyUntitledAndIsCreatedForTheSave) {
    QDir(libraryRoot()).removeRecursively();  // left by an earlier test of this process
    // Both folders go, so that the window finds no list left over in either of them.
    QDir(AppPaths::playListDir(QString())).removeRecursively();
    MainWindowHarness h;
    h.show();
    MainWindow& f = h.form();
    EXPECT_EQ(h.currentPlayList()->model().count(), 0);
    EXPECT_EQ(h.find<QLineEdit>("edPlayTitle")->text(), "untitled");
    EXPECT_EQ(h.find<QLabel>("pnTotalPlayTime")->text(), "Total play time 0:00");
    // The folder is taken from the state, so the test does not depend on which place start-up
    // chose.
    EXPECT_TRUE(QFileInfo(h.state().PlayListDir).isDir());
    h.find<QLineEdit>("edPlayTitle")->setText("First");
    EXPECT_TRUE(f.close());
    // The title alone makes the list worth saving, and with no entries the file has only its
    // [Main] section.
    EXPECT_EQ(TestEnv::readFile(h.state().PlayListDir + ".Play"),
              "[Main]\r\nTitle=First\r\nCount=0\r\n");
}

// A root play list that exists but cannot be read: start-up says so and goes on, and no save
// replaces the file (it used to be read as empty and overwritten at close).
TEST(PlayListWindow, UnreadableRootListIsReportedAtStartUpAndNeverOverwritten) {
    const QString root = libraryRoot() + ".Play";
    TestEnv::writeFile(root, rootPlayList());
    // Only reading is denied, so the file's mode alone would not keep the save at close from
    // replacing it.
    QFile::setPermissions(root, QFileDevice::WriteOwner);
    {
        TestEnv::PlainUserPermissions plain;
        ASSERT_TRUE(plain.active());
        // Declared after the permission guard and so destroyed before it: the window runs and ends
        // while the file is still unreadable to it.
        MainWindowHarness h;
        h.show();
        MainWindow& f = h.form();
        ASSERT_EQ(h.dialogs.messages().size(), 1);
        EXPECT_EQ(h.dialogs.messages()[0],
                  "The play list " + root + " cannot be read: Permission denied.");
        EXPECT_EQ(h.find<QLabel>("stMode")->text(), "Stoped");  // the rest of start-up ran
        EXPECT_EQ(h.currentPlayList()->model().count(), 0);
        h.find<QLineEdit>("edPlayTitle")->setText("Typed over an unreadable list");
        // Start-up left the list empty but still tied to the root file. The typed title makes it
        // modified, and the save is refused rather than replacing entries that were never read.
        EXPECT_FALSE(f.close());
        ASSERT_EQ(h.dialogs.messages().size(), 2);
        EXPECT_TRUE(h.dialogs.messages()[1].startsWith("Unable to write to " + root))
            << h.dialogs.messages()[1].toStdString();
        h.currentPlayList()->model().clear();  // nothing to save: let the harness end the window
    }
    // The guard has ended, and the owner may read again, so the bytes can be compared.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(TestEnv::readFile(root), rootPlayList());
}
