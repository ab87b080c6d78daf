// The file browser inside the real main window: the first show, the folder box, the
// bookmarks, the pane switch and "Reread tree".
#include "browser/FileBrowser.h"
#include "browser/FileListModel.h"
#include "browser/FileListView.h"
#include "frame/OptionsCommand.h"
#include "frame/SettingsIO.h"
#include "frame/MainWindow.h"
#include "frame/OptionsDialog.h"
#include "platform/SettingsStore.h"
#include "widgets/DirTree.h"

#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// The returned path ends in a slash, the form in which the tree's Directory() is compared below. A
// file of 1024 bytes is far below one Mbyte, so the panel texts count it as 0 Mbytes.
QString folderWith(const QString& prefix, const QStringList& names) {
    const QString dir = TestEnv::makeTempDir(prefix) + "/";
    for (const QString& n : names) TestEnv::writeFile(dir + n, QByteArray(1024, 'x'));
    return dir;
}

QStringList listed(MainWindowHarness& h) {
    QStringList out;
    for (const FileListRow& r : h.fileList()->rows()) out << r.FileName;
    return out;
}

TEST(BrowserWindow, FirstShowGoesToLastDirAndListsItAfterTheDelay) {
    const QString dir = folderWith("last", {"b.wav", "a.wav"});
    MainWindowHarness h;
    MainWindow& f = h.form();
    ASSERT_TRUE(dynamic_cast<DirTree*>(f.findChild<QTreeView*>("dirtree1")));
    EXPECT_EQ(h.ui().ListView1->model(), h.fileList());
    h.settings().LastDir = dir;
    // Set up before the window is shown, so that a listing made during the show itself would be
    // counted.
    QSignalSpy listings(h.fileList(), &QAbstractItemModel::modelReset);

    h.show();
    EXPECT_EQ(h.ui().dirtree1->Directory(), dir);
    EXPECT_EQ(h.ui().cbDir->currentText(), dir);
    // The folder is selected at once, but the list waits for the folder timer: no model reset yet,
    // and one must follow within 2000 ms.
    EXPECT_EQ(listings.count(), 0);
    ASSERT_TRUE(listings.wait(2000));
    EXPECT_EQ(listed(h), QStringList({"a.wav", "b.wav"}));
    EXPECT_EQ(h.ui().pnTotal->text(), "0 Mbytes in 2 file(s)");
    EXPECT_EQ(h.fileBrowser()->presentFolder(), dir);

    // A later show does not move the tree back.
    const QString other = folderWith("other", {});
    h.ui().dirtree1->setDirectory(other);
    f.hide();
    h.show();
    EXPECT_EQ(h.ui().dirtree1->Directory(), other);
}

TEST(BrowserWindow, MissingLastDirListsNothing) {
    MainWindowHarness h;
    // No such folder exists under the test home; the tree is then expected to answer "?" for its
    // folder and the list to stay empty.
    h.settings().LastDir = TestEnv::home() + "/gone/away/";
    h.show();
    EXPECT_EQ(h.ui().dirtree1->Directory(), "?");
    EXPECT_EQ(h.fileList()->count(), 0);
}

TEST(BrowserWindow, TypedFolderEnterSelectsItInItsRealCase) {
    const QString dir = folderWith("Real_Case", {"x.mp3"});
    MainWindowHarness h;
    // With a zero interval the timer fires as soon as the event loop gets to it, so the listing
    // can be checked without a timed wait.
    h.folderTimer().setInterval(0);
    h.show();
    QLineEdit* edit = h.ui().cbDir->lineEdit();
    edit->setFocus();
    // The typed text is all lower case while the folder on disk has capitals, so the tree and the
    // box must both come back with the spelling on disk.
    edit->setText(dir.toLower());
    h.press(QKeySequence(Qt::Key_Return), edit);
    EXPECT_EQ(h.ui().dirtree1->Directory(), dir);
    EXPECT_EQ(h.ui().cbDir->currentText(), dir);
    EXPECT_EQ(listed(h), QStringList({"x.mp3"}));
    // Typing a folder adds no entry to the drop-down list; the bookmark command in the next test
    // does.
    EXPECT_EQ(h.ui().cbDir->count(), 0);

    // A folder that does not exist leaves the tree where it was, and the typed text stays in the
    // box.
    edit->setText(dir + "nowhere");
    h.press(QKeySequence(Qt::Key_Return), edit);
    EXPECT_EQ(h.ui().dirtree1->Directory(), dir);
    EXPECT_EQ(h.ui().cbDir->currentText(), dir + "nowhere");
}

TEST(BrowserWindow, AddBookmarkTwiceKeepsOne) {
    const QString dir = folderWith("mark", {});
    MainWindowHarness h;
    h.show();
    h.ui().dirtree1->setDirectory(dir);
    h.actions().run("ADDBOOK");
    h.actions().run("ADDBOOK");
    ASSERT_EQ(h.ui().cbDir->count(), 1);
    EXPECT_EQ(h.ui().cbDir->itemText(0), dir);
    EXPECT_EQ(h.ui().cbDir->currentText(), dir);
}

TEST(BrowserWindow, HidingAndShowingThePaneKeepsTreeListAndSelection) {
    const QString dir = folderWith("pane", {"one", "two"});
    MainWindowHarness h;
    h.folderTimer().setInterval(0);
    h.show();
    h.ui().dirtree1->setDirectory(dir);
    // Row 1 is "two": one file of 1024 bytes, hence 0 Mbytes in the panel.
    h.ui().ListView1->selectionModel()->select(h.fileList()->index(1, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(h.ui().pnCurrent->text(), "0 Mbytes in 1 selected file(s)");
    EXPECT_TRUE(h.action("OPEN")->isEnabled());
    QAction* visible = h.action("VISIBLE_FILE");
    EXPECT_TRUE(visible->isChecked());

    // The button and the action switch the same pane: hiding it by the button must uncheck the
    // action, and triggering the action below shows it again.
    h.ui().SpeedButton1->click();
    EXPECT_FALSE(h.ui().LEFT_PANEL->isVisible());
    EXPECT_FALSE(visible->isChecked());
    // The folder box still works while the pane is hidden.
    const QString other = folderWith("hidden_pane", {"three"});
    h.ui().cbDir->lineEdit()->setText(other);
    h.press(QKeySequence(Qt::Key_Return), h.ui().cbDir->lineEdit());
    EXPECT_EQ(listed(h), QStringList({"three"}));
    // The folder and the selection are set while the pane is hidden, so the checks after showing
    // it tell whether the switch itself disturbed either.
    h.ui().dirtree1->setDirectory(dir);
    h.ui().ListView1->selectionModel()->select(h.fileList()->index(1, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);

    visible->trigger();
    EXPECT_TRUE(h.ui().LEFT_PANEL->isVisible());
    EXPECT_TRUE(visible->isChecked());
    EXPECT_EQ(h.ui().dirtree1->Directory(), dir);
    EXPECT_EQ(listed(h), QStringList({"one", "two"}));
    const QModelIndexList sel = h.ui().ListView1->selectionModel()->selectedRows();
    ASSERT_EQ(sel.size(), 1);
    EXPECT_EQ(sel[0].row(), 1);
}

TEST(BrowserWindow, RereadTreeListsTheFolderAgain) {
    const QString dir = folderWith("reread", {"old"});
    MainWindowHarness h;
    h.folderTimer().setInterval(0);
    h.show();
    h.ui().dirtree1->setDirectory(dir);
    // Written after the listing: the list must go on showing the old file alone until the reread
    // command runs.
    TestEnv::writeFile(dir + "new", "n");
    EXPECT_EQ(listed(h), QStringList({"old"}));
    h.actions().run("Rereadtree1");
    EXPECT_EQ(h.ui().dirtree1->Directory(), dir);
    EXPECT_EQ(listed(h), QStringList({"new", "old"}));
    EXPECT_TRUE(h.action("Rereadtree1")->isEnabled());
    EXPECT_TRUE(h.action("ADDBOOK")->isEnabled());
}
TEST(BrowserWindow, OptionsOkRelistsInTheNewUnitAndAppliesHotTrack) {
    const QString dir = folderWith("options", {"f"});
    MainWindowHarness h;
    h.show();
    h.ui().dirtree1->setDirectory(dir);
    // Calls the timer's handler directly in place of waiting for the delay.
    h.fileBrowser()->FolderTimerTimer();
    EXPECT_EQ(h.ui().pnTotal->text(), "0 Mbytes in 1 file(s)");
    // Stands in for the user at the modal dialog: changes two controls and answers Ok. The
    // unchecked cast relies on OPTIONS opening an OptionsDialog and no other dialog coming first.
    h.dialogs.onModal = [](QDialog& dialog) {
        auto& d = static_cast<OptionsDialog&>(dialog);
        d.setKbmIndex(0);
        d.cbHotTrack->setChecked(false);
        return ModalResult::Ok;
    };
    h.action("OPTIONS")->trigger();
    // Index 0 selects bytes, so the same file goes from "0 Mbytes" to "1024 bytes" in the total
    // and in its row, with no folder change in between.
    EXPECT_EQ(h.ui().pnTotal->text(), "1024 bytes in 1 file(s)");
    EXPECT_EQ(h.fileList()->row(0).SizeText, "1024");
    EXPECT_FALSE(h.ui().dirtree1->HotTrack());
    EXPECT_FALSE(FileListView::hotTrack(*h.ui().ListView1));
}

TEST(BrowserWindow, SavedLastDirIsTheTreesFolder) {
    const QString dir = folderWith("saved", {});
    MainWindowHarness h;
    h.show();
    h.ui().dirtree1->setDirectory(dir);
    h.settingsIO()->SaveSettings();
    EXPECT_EQ(h.settings().LastDir, dir);
    // Read through a fresh store object, so the value must have reached the store and not just the
    // settings in memory.
    EXPECT_EQ(SettingsStore().readString("Main", "LastDir", ""), dir);
}
}  // namespace
