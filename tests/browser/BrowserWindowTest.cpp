// The file browser inside the real main window: the first show, the folder box, the
// bookmarks, the pane switch and "Reread tree".
#include "browser/FileBrowser.h"
#include "browser/FileListModel.h"
#include "browser/FileListView.h"
#include "frame/OptionsCommand.h"
#include "frame/SettingsIO.h"
#include "frame/TForm1.h"
#include "frame/TOptForm.h"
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
QString folderWith(const QString& prefix, const QStringList& names) {
    const QString dir = TestEnv::makeTempDir(prefix) + "/";
    for (const QString& n : names) TestEnv::writeFile(dir + n, QByteArray(1024, 'x'));
    return dir;
}

QStringList listed(TForm1& f) {
    QStringList out;
    for (const FileListRow& r : f.fileList->rows()) out << r.FileName;
    return out;
}

TEST(BrowserWindow, FirstShowGoesToLastDirAndListsItAfterTheDelay) {
    const QString dir = folderWith("last", {"b.wav", "a.wav"});
    MainWindowHarness h;
    TForm1& f = h.form();
    ASSERT_TRUE(dynamic_cast<DirTree*>(f.findChild<QTreeView*>("dirtree1")));
    EXPECT_EQ(f.ui.ListView1->model(), f.fileList.get());
    f.settings.LastDir = dir;
    QSignalSpy listings(f.fileList.get(), &QAbstractItemModel::modelReset);

    h.show();
    EXPECT_EQ(f.ui.dirtree1->Directory(), dir);
    EXPECT_EQ(f.ui.cbDir->currentText(), dir);
    EXPECT_EQ(listings.count(), 0);
    ASSERT_TRUE(listings.wait(2000));
    EXPECT_EQ(listed(f), QStringList({"a.wav", "b.wav"}));
    EXPECT_EQ(f.ui.pnTotal->text(), "0 Mbytes in 2 file(s)");
    EXPECT_EQ(f.fileBrowser->presentFolder(), dir);

    // A later show does not move the tree back.
    const QString other = folderWith("other", {});
    f.ui.dirtree1->setDirectory(other);
    f.hide();
    h.show();
    EXPECT_EQ(f.ui.dirtree1->Directory(), other);
}

TEST(BrowserWindow, MissingLastDirListsNothing) {
    MainWindowHarness h;
    TForm1& f = h.form();
    f.settings.LastDir = TestEnv::home() + "/gone/away/";
    h.show();
    EXPECT_EQ(f.ui.dirtree1->Directory(), "?");
    EXPECT_EQ(f.fileList->count(), 0);
}

TEST(BrowserWindow, TypedFolderEnterSelectsItInItsRealCase) {
    const QString dir = folderWith("Real_Case", {"x.mp3"});
    MainWindowHarness h;
    TForm1& f = h.form();
    f.FolderTimer.setInterval(0);
    h.show();
    QLineEdit* edit = f.ui.cbDir->lineEdit();
    edit->setFocus();
    edit->setText(dir.toLower());
    h.press(QKeySequence(Qt::Key_Return), edit);
    EXPECT_EQ(f.ui.dirtree1->Directory(), dir);
    EXPECT_EQ(f.ui.cbDir->currentText(), dir);
    EXPECT_EQ(listed(f), QStringList({"x.mp3"}));
    EXPECT_EQ(f.ui.cbDir->count(), 0);

    edit->setText(dir + "nowhere");
    h.press(QKeySequence(Qt::Key_Return), edit);
    EXPECT_EQ(f.ui.dirtree1->Directory(), dir);
    EXPECT_EQ(f.ui.cbDir->currentText(), dir + "nowhere");
}

TEST(BrowserWindow, AddBookmarkTwiceKeepsOne) {
    const QString dir = folderWith("mark", {});
    MainWindowHarness h;
    TForm1& f = h.form();
    h.show();
    f.ui.dirtree1->setDirectory(dir);
    f.actions.run("ADDBOOK");
    f.actions.run("ADDBOOK");
    ASSERT_EQ(f.ui.cbDir->count(), 1);
    EXPECT_EQ(f.ui.cbDir->itemText(0), dir);
    EXPECT_EQ(f.ui.cbDir->currentText(), dir);
}

TEST(BrowserWindow, HidingAndShowingThePaneKeepsTreeListAndSelection) {
    const QString dir = folderWith("pane", {"one", "two"});
    MainWindowHarness h;
    TForm1& f = h.form();
    f.FolderTimer.setInterval(0);
    h.show();
    f.ui.dirtree1->setDirectory(dir);
    f.ui.ListView1->selectionModel()->select(f.fileList->index(1, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(f.ui.pnCurrent->text(), "0 Mbytes in 1 selected file(s)");
    EXPECT_TRUE(h.action("OPEN")->isEnabled());
    QAction* visible = h.action("VISIBLE_FILE");
    EXPECT_TRUE(visible->isChecked());

    f.ui.SpeedButton1->click();
    EXPECT_FALSE(f.ui.LEFT_PANEL->isVisible());
    EXPECT_FALSE(visible->isChecked());
    // The folder box still works while the pane is hidden.
    const QString other = folderWith("hidden_pane", {"three"});
    f.ui.cbDir->lineEdit()->setText(other);
    h.press(QKeySequence(Qt::Key_Return), f.ui.cbDir->lineEdit());
    EXPECT_EQ(listed(f), QStringList({"three"}));
    f.ui.dirtree1->setDirectory(dir);
    f.ui.ListView1->selectionModel()->select(f.fileList->index(1, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);

    visible->trigger();
    EXPECT_TRUE(f.ui.LEFT_PANEL->isVisible());
    EXPECT_TRUE(visible->isChecked());
    EXPECT_EQ(f.ui.dirtree1->Directory(), dir);
    EXPECT_EQ(listed(f), QStringList({"one", "two"}));
    const QModelIndexList sel = f.ui.ListView1->selectionModel()->selectedRows();
    ASSERT_EQ(sel.size(), 1);
    EXPECT_EQ(sel[0].row(), 1);
}

TEST(BrowserWindow, RereadTreeListsTheFolderAgain) {
    const QString dir = folderWith("reread", {"old"});
    MainWindowHarness h;
    TForm1& f = h.form();
    f.FolderTimer.setInterval(0);
    h.show();
    f.ui.dirtree1->setDirectory(dir);
    TestEnv::writeFile(dir + "new", "n");
    EXPECT_EQ(listed(f), QStringList({"old"}));
    f.actions.run("Rereadtree1");
    EXPECT_EQ(f.ui.dirtree1->Directory(), dir);
    EXPECT_EQ(listed(f), QStringList({"new", "old"}));
    EXPECT_TRUE(h.action("Rereadtree1")->isEnabled());
    EXPECT_TRUE(h.action("ADDBOOK")->isEnabled());
}
TEST(BrowserWindow, OptionsOkRelistsInTheNewUnitAndAppliesHotTrack) {
    const QString dir = folderWith("options", {"f"});
    MainWindowHarness h;
    TForm1& f = h.form();
    h.show();
    f.ui.dirtree1->setDirectory(dir);
    f.fileBrowser->FolderTimerTimer();
    EXPECT_EQ(f.ui.pnTotal->text(), "0 Mbytes in 1 file(s)");
    h.dialogs.onModal = [](QDialog& dialog) {
        auto& d = static_cast<TOptForm&>(dialog);
        d.setKbmIndex(0);
        d.cbHotTrack->setChecked(false);
        return ModalResult::Ok;
    };
    h.action("OPTIONS")->trigger();
    EXPECT_EQ(f.ui.pnTotal->text(), "1024 bytes in 1 file(s)");
    EXPECT_EQ(f.fileList->row(0).SizeText, "1024");
    EXPECT_FALSE(f.ui.dirtree1->HotTrack());
    EXPECT_FALSE(FileListView::hotTrack(*f.ui.ListView1));
}

TEST(BrowserWindow, SavedLastDirIsTheTreesFolder) {
    const QString dir = folderWith("saved", {});
    MainWindowHarness h;
    TForm1& f = h.form();
    h.show();
    f.ui.dirtree1->setDirectory(dir);
    f.settingsIO->SaveSettings();
    EXPECT_EQ(f.settings.LastDir, dir);
    EXPECT_EQ(SettingsStore().readString("Main", "LastDir", ""), dir);
}
}  // namespace
