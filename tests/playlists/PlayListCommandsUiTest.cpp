// Play-list editing in the real main window: load and append from the file list, drops onto
// the play list, deleting entries and source files, descriptions, locations, tips and menu.
#include "playlists/PlayListCommands.h"
#include "playlists/PlayListDrop.h"
#include "playback/Player.h"
#include "playback/PlayOrder.h"
#include "playlists/PlayListLoading.h"
#include "playlists/TimeFormat.h"

#include "support/EditingWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

namespace {

// The rows in play order with Shuffle on, as the player walks them.
std::vector<int> rowsInShuffledOrder(const std::vector<int>& slotOf) {
    // Asks RowAtPlayOrderPosition for the row at each position 0, 1, ... and collects the answers,
    // so the result has as many rows as there are slots. An empty list gives an empty result, so a
    // caller that takes front() must have entries.
    std::vector<int> rows;
    for (int p = 0; p < int(slotOf.size()); ++p) rows.push_back(RowAtPlayOrderPosition(slotOf, true, p));
    return rows;
}

// Shared base of the tests below. They drive the window through named actions and the drop object,
// then compare the list model, the total panel and the commands the scripted devices received.
class PlayListEditingUi : public EditingWindow {
protected:
    // AutoStartPlay starts off so that LOAD opens nothing. Tests about playback turn it on before
    // they load.
    PlayListEditingUi() { settings().AutoStartPlay = false; }
    PlayListCommands& commands() { return *h.playListCommands(); }
    PlayListDrop& drop() { return *h.playListDrop(); }
    QString total() { return h.ui().pnTotalPlayTime->text(); }
    // Reads the scripted device's own mode, not the player's idea of it, so a device that was
    // stopped behind the player's back would show.
    bool playing() { return mplayer.modeNow == DeviceMode::Playing; }
    /// Entries e0, e1, ... with lengths 1000, 2000, ... and distinct fields.
    void setEntries(int n) {
        // With n = 5 the lengths are 1000 to 5000, the images 0, 1, 2, 3, 0 and the slots 10 to
        // 14. Slots differ from row numbers so that a mix-up of the two shows, and the
        // find-location test relies on e3 having image 3.
        std::vector<PlayListEntry> list;
        for (int i = 0; i < n; ++i) {
            PlayListEntry e;
            e.Description = QStringLiteral("e%1").arg(i);
            e.Path = QStringLiteral("/music/e%1.mp3").arg(i);
            e.LengthMs = 1000 * (i + 1);
            e.Image = i % 4;
            e.ShuffleSlot = 10 + i;
            list.push_back(e);
        }
        // Several tests expect modified() to be false after this call, so the entries must go in
        // by loadEntries and not by an edit.
        entries().loadEntries(std::move(list));  // as read from its file
    }
};
}  // namespace

TEST_F(PlayListEditingUi, LoadReplacesAppendAddsInTheListsOrderWhateverIsSelected) {
    // Covers an upper-case extension, a text file, a name without extension and a subfolder. The
    // subfolder does not appear among the listed files.
    const QString dir = folderWith({"b.mp3", "A.WAV", "notes.txt", "noext", "c.mid", "sub/"});
    show(dir);
    ASSERT_EQ(listed(), QStringList({"A.WAV", "b.mp3", "c.mid", "noext", "notes.txt"}));
    // One media file and one text file are selected. LOAD must still take all three media files,
    // so the selection has no say.
    selectFiles({"c.mid", "notes.txt"});
    setEntries(2);

    run("LOAD");
    EXPECT_EQ(descriptions(), QStringList({"A.WAV", "b.mp3", "c.mid"}));
    EXPECT_EQ(entries().entry(1).Path, dir + "b.mp3");
    // ReadTimeInPlayList is not turned on here, so the length stays 0. The time column's text
    // begins with a space, which the total panel's text does not have.
    EXPECT_EQ(entries().data(entries().index(1, PlayListModel::ColumnTime)).toString(), " 0:00");
    EXPECT_TRUE(entries().modified());
    EXPECT_EQ(entries().totalPlayTimeMs(), 0);
    EXPECT_EQ(total(), "Total play time 0:00");
    EXPECT_TRUE(opened().isEmpty());  // AutoStartPlay is off

    // STOP sets userStopped even with nothing playing, and the APPEND commands must clear it
    // again, as the last lines check.
    run("STOP");  // nothing plays: only the automatic steps are held
    ASSERT_TRUE(h.player()->userStopped());
    run("APPEND");
    run("APPEND");
    // Three entries from LOAD and three from each APPEND make nine. The entries from index 6 are
    // the second APPEND's, in the same order as the first three.
    EXPECT_EQ(descriptions().size(), 9);
    EXPECT_EQ(descriptions().mid(6), QStringList({"A.WAV", "b.mp3", "c.mid"}));
    EXPECT_FALSE(h.player()->userStopped());
    EXPECT_TRUE(h.dialogs.asked.empty());
}

TEST_F(PlayListEditingUi, LoadDropAndOpenTakeTodaysFormatsAndNoNearMiss) {
    h.show();
    const QString dir = folderWith({"a.flac", "B.OPUS", "c.mkv", "d.M4a", "notes.c", "clip.mp",
                                    "song.fla", "name.", "flac"});
    show(dir);
    // Capitals sort before small letters here: B.OPUS comes ahead of a.flac.
    const QStringList media{"B.OPUS", "a.flac", "c.mkv", "d.M4a"};  // in the list's order
    run("LOAD");
    EXPECT_EQ(descriptions(), media);

    // Dropped from the file list: the same files.
    selectFiles(listed());
    // Subtracting (-2, 2) moves two pixels right and two up from the bottom left corner, which
    // keeps the point inside the viewport and under the four rows.
    const QPoint below = playList()->viewport()->rect().bottomLeft() - QPoint(-2, 2);
    ASSERT_TRUE(drop().PlayListDragOver(fileView()));
    drop().PlayListDragDrop(fileView(), below);
    EXPECT_EQ(descriptions(), media + media);

    // Opened from the file list: a near miss does not enter the play list.
    selectFiles({"notes.c"});
    run("OpenPlay1");
    // Still the four loaded and four dropped entries: opening notes.c adds nothing and plays
    // nothing.
    EXPECT_EQ(descriptions().size(), 8);
    EXPECT_TRUE(opened().isEmpty());
    selectFiles({"c.mkv"});
    run("OpenPlay1");
    EXPECT_EQ(descriptions().size(), 9);
    // A file opened from the file list plays at once although AutoStartPlay is off; that setting
    // does not govern this command.
    EXPECT_EQ(opened(), QStringList{"c.mkv"});
    EXPECT_TRUE(h.dialogs.asked.empty());
}

// Runs the same load with the warning on and then off. The outcome for the list must be identical,
// and only the message differs.
TEST_F(PlayListEditingUi, AFolderWithoutMediaEmptiesTheListWithoutMarkingItModified) {
    const QString dir = folderWith({"readme", "x.txt"});
    for (bool warn : {true, false}) {
        show(dir);
        setEntries(3);
        settings().WarningEmpty = warn;
        // Cleared in each round so that the counts below speak for this round's LOAD alone.
        h.dialogs.asked.clear();
        run("LOAD");
        EXPECT_EQ(entries().count(), 0);
        // Three entries went, yet the flag stays off: a load that finds nothing does not count as
        // an edit.
        EXPECT_FALSE(entries().modified());
        EXPECT_EQ(total(), "Total play time 0:00");
        if (warn) {
            ASSERT_EQ(h.dialogs.asked.size(), 1u);
            EXPECT_EQ(h.dialogs.asked[0].text,
                      "There are no files in any multimedia formats to load into playlist.");
            EXPECT_EQ(h.dialogs.asked[0].caption, "Warning");
        } else {
            EXPECT_TRUE(h.dialogs.asked.empty());
        }
    }
}

TEST_F(PlayListEditingUi, LengthsAreMeasuredOnTheSecondDeviceWhenAsked) {
    const QString dir = folderWith({"a.mp3", "b.mp3", "c.mp3"});
    // The scripted lengths are looked up by full path, so the folder belongs in the key. c.mp3
    // gets no length and its open fails.
    slave.lengths[dir + "a.mp3"] = 61000;
    slave.lengths[dir + "b.mp3"] = 125500;
    slave.failingOpens << dir + "c.mp3";
    settings().ReadTimeInPlayList = true;
    show(dir);
    run("LOAD");
    ASSERT_EQ(entries().count(), 3);  // at once, the lengths follow
    ASSERT_TRUE(lengthsMeasured());
    EXPECT_EQ(entries().entry(0).LengthMs, 61000);
    // 125500 ms is 2 minutes 5.5 seconds; the half second is cut off, not rounded up.
    EXPECT_EQ(entries().data(entries().index(1, PlayListModel::ColumnTime)).toString(), " 2:05");
    EXPECT_EQ(entries().entry(2).LengthMs, 0);  // cannot be measured: 0, no message
    // 61000 + 125500 + 0 = 186500 ms, and the panel cuts 3 minutes 6.5 seconds to 3:06.
    EXPECT_EQ(entries().totalPlayTimeMs(), 186500);
    EXPECT_EQ(total(), "Total play time 3:06");
    EXPECT_TRUE(h.dialogs.asked.empty());
    EXPECT_TRUE(opened().isEmpty());  // MPlayer was not used
}

TEST_F(PlayListEditingUi, APathWithALineBreakIsSkippedWithOneMessage) {
    const QString dir = folderWith({"bad\nname.mp3", "bad\rtoo.mp3", "good.mp3"});
    show(dir);
    run("LOAD");
    EXPECT_EQ(descriptions(), QStringList{"good.mp3"});
    // Two files are refused but the user sees one message naming both, with each line break
    // written as a visible \n or \r.
    ASSERT_EQ(h.dialogs.messages().size(), 1);
    EXPECT_TRUE(h.dialogs.messages()[0].contains(dir + "bad\\nname.mp3"));
    EXPECT_TRUE(h.dialogs.messages()[0].contains(dir + "bad\\rtoo.mp3"));

    // Dropped or double-clicked, the same.
    h.dialogs.asked.clear();
    // The good file selected beside the bad one must still be added, which makes the second
    // good.mp3. Opening the bad file alone then adds nothing.
    selectFiles({"bad\nname.mp3", "good.mp3"});
    h.playListLoading()->AddSelectedFileRows();
    selectFiles({"bad\nname.mp3"});
    run("OpenPlay1");
    EXPECT_EQ(descriptions(), QStringList({"good.mp3", "good.mp3"}));
    // One message from the added selection and one from OpenPlay1, as each command reports for
    // itself.
    EXPECT_EQ(h.dialogs.messages().size(), 2);
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(PlayListEditingUi, ANameThatIsNotUtf8IsNamedAndNoWrongPathIsStored) {
    // "café.wav" and "naïve.mp3" as an old Latin-1 disk holds them: a .Play file (UTF-8 text)
    // cannot hold those bytes.
    const QString dir = folderWith({"good.wav"});
    // A hex escape runs on through every hex digit after it. Here "." and "v" end it, so each name
    // holds exactly one raw byte above 0x7F.
    const QByteArray raw[] = {"caf\xe9.wav", "na\xefve.mp3"};
    // The path is built as bytes, since turning these names into a QString first could lose the
    // raw byte.
    for (const QByteArray& n : raw) TestEnv::writeFileAt(dir.toUtf8() + n, "ID3");
    show(dir);
    ASSERT_EQ(files().count(), 3);
    for (const char* command : {"LOAD", "APPEND"}) {
        h.dialogs.asked.clear();
        run(command);
        // Both bad names share one message for each command, with the raw byte shown as \xE9 or
        // \xEF so that the user can find the file on disk.
        ASSERT_EQ(h.dialogs.messages().size(), 1) << command;
        const QString message = h.dialogs.messages()[0];
        EXPECT_TRUE(message.contains("not UTF-8")) << message.toStdString();
        EXPECT_TRUE(message.contains(dir + "caf\\xE9.wav")) << message.toStdString();
        EXPECT_TRUE(message.contains(dir + "na\\xEFve.mp3")) << message.toStdString();
    }
    EXPECT_EQ(descriptions(), QStringList({"good.wav", "good.wav"}));
    // Saves so that the file itself can be searched: the good path must be in it, and neither the
    // head of one bad name, the tail of the other, nor a replacement character.
    h.currentPlayList()->SavePlayListIfModified();
    const QByteArray saved = TestEnv::readFile(state().PlayListFile);
    EXPECT_TRUE(saved.contains(dir.toUtf8() + "good.wav")) << saved.constData();
    EXPECT_FALSE(saved.contains("/caf")) << saved.constData();
    EXPECT_FALSE(saved.contains("ve.mp3")) << saved.constData();
    EXPECT_FALSE(saved.contains("\xef\xbf\xbd")) << saved.constData();  // U+FFFD

    // Dropped onto the play list: the same.
    h.dialogs.asked.clear();
    QItemSelectionModel* s = fileView()->selectionModel();
    // Selects by row number, which avoids having to spell the two raw names.
    for (int i = 0; i < files().count(); ++i)
        s->select(files().index(i, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    h.playListLoading()->AddSelectedFileRows();
    EXPECT_EQ(descriptions(), QStringList({"good.wav", "good.wav", "good.wav"}));
    EXPECT_EQ(h.dialogs.messages().size(), 1);
}

TEST_F(PlayListEditingUi, ReorderMovesTheFirstSelectedEntryWithAllItsFields) {
    setEntries(5);
    const PlayListEntry e1 = entries().entry(1);
    selectEntries({1});
    // Rows are counted before the move, so "before row 1" leaves entry 1 where it is.
    drop().MoveFirstSelectedBefore(1);  // onto itself
    EXPECT_EQ(descriptions(), QStringList({"e0", "e1", "e2", "e3", "e4"}));

    // A target equal to the count, here 5, means the end of the list.
    drop().MoveFirstSelectedBefore(5);  // below the last
    EXPECT_EQ(descriptions(), QStringList({"e0", "e2", "e3", "e4", "e1"}));
    const PlayListEntry& moved = entries().entry(4);
    EXPECT_EQ(moved.Path, e1.Path);
    EXPECT_EQ(moved.LengthMs, e1.LengthMs);
    EXPECT_EQ(moved.Image, e1.Image);
    // e1 brings length 2000, image 1 and slot 11 along. Its slot must travel with it, or a move
    // would change its place in the shuffled order.
    EXPECT_EQ(moved.ShuffleSlot, e1.ShuffleSlot);
    EXPECT_EQ(playList()->currentIndex().row(), 4);
    EXPECT_TRUE(playList()->selectionModel()->isRowSelected(4, {}));
    EXPECT_TRUE(entries().modified());

    // "First" means the topmost row, not the first one named: row 0 (e0) moves although 3 is
    // listed before it.
    selectEntries({3, 0});  // only the first selected one moves
    h.player()->PlayEntryAtRow(2);  // its file is missing: the player stops on that entry
    drop().MoveFirstSelectedBefore(2);
    EXPECT_EQ(descriptions(), QStringList({"e2", "e0", "e3", "e4", "e1"}));
    EXPECT_EQ(playList()->selectionModel()->selectedRows().size(), 1);
    // e0 leaves row 0 and lands on row 1, so e3 is pushed up and back down and the player's item
    // is still row 2.
    EXPECT_EQ(h.player()->playingItem(), 2);
    EXPECT_EQ(h.player()->playOrderIndex(), 2);
}

TEST_F(PlayListEditingUi, DropsFromThePlayListMoveAndFromTheFileListAdd) {
    h.show();
    const QString dir = folderWith({"a.mp3", "b.txt", "c.wav", "d"});
    show(dir);
    setEntries(3);
    selectEntries({0});
    // Taken from the view's geometry as a point, not an index, so it still names the third row
    // after the first drop has reordered the entries.
    const QPoint onRow2 = playList()->visualRect(entries().index(2, 0)).center();
    ASSERT_TRUE(drop().PlayListDragOver(playList()));
    drop().PlayListDragDrop(playList(), onRow2);
    // A drop on a row inserts before it: e0 dropped on e2 lands between e1 and e2.
    EXPECT_EQ(descriptions(), QStringList({"e1", "e0", "e2"}));

    // Stands between the two drops so that the modified() check below answers for the second one
    // and not for the move.
    saved();
    // Selected in reverse, yet a.mp3 is added before c.wav: the file list's order counts. The new
    // entries go to the end even though the drop point lies on row 2.
    selectFiles({"d", "c.wav", "b.txt", "a.mp3"});
    ASSERT_TRUE(drop().PlayListDragOver(fileView()));
    drop().PlayListDragDrop(fileView(), onRow2);
    EXPECT_EQ(descriptions(), QStringList({"e1", "e0", "e2", "a.mp3", "c.wav"}));
    EXPECT_TRUE(entries().modified());
    // Only e0 to e2 have lengths: 1000 + 2000 + 3000 ms. The two added files count 0.
    EXPECT_EQ(total(), "Total play time 0:06");

    // Anything else is refused and changes nothing.
    EXPECT_FALSE(drop().PlayListDragOver(h.ui().TreeView1));
    EXPECT_FALSE(drop().PlayListDragOver(nullptr));
    // Called without an accepted drag-over on purpose: the drop must check its source again by
    // itself.
    drop().PlayListDragDrop(h.ui().TreeView1, onRow2);
    EXPECT_EQ(descriptions().size(), 5);
}

TEST_F(PlayListEditingUi, DeletingThePlayingEntryKeepsItPlayingAndShrinksTheTotal) {
    const QString dir = folderWith({"a.mp3", "b.mp3", "c.mp3"});
    for (const char* n : {"a.mp3", "b.mp3", "c.mp3"}) slave.lengths[dir + n] = 60000;
    settings().ReadTimeInPlayList = true;
    settings().AutoStartPlay = true;
    show(dir);
    run("LOAD");
    ASSERT_EQ(opened(), QStringList{"a.mp3"});
    ASSERT_TRUE(playing());
    // Lengths arrive in the background, so the total can only be compared once they are all in.
    ASSERT_TRUE(lengthsMeasured());
    // Row 0 is the playing entry. Removing it must not send "stop" to the device, and the total
    // falls from 180000 to 60000 ms.
    selectEntries({0, 2});
    run("Deleteitem1");
    EXPECT_EQ(descriptions(), QStringList{"b.mp3"});
    EXPECT_TRUE(playing());
    EXPECT_FALSE(mplayer.take().contains("stop"));
    EXPECT_EQ(entries().totalPlayTimeMs(), 60000);
    EXPECT_EQ(total(), "Total play time 1:00");
}

TEST_F(PlayListEditingUi, DeleteSourceFileNamesAndDeletesOnlyTheFirst) {
    const QString dir = folderWith({"a.mp3", "b.mp3", "c.mp3"});
    show(dir);
    run("LOAD");
    selectEntries({0, 1, 2});
    // Answering No must leave the entries as well as the files.
    h.dialogs.answers = {ModalResult::No};
    run("Deletesourcefile1");
    EXPECT_EQ(entries().count(), 3);

    h.dialogs.answers = {ModalResult::Yes};
    run("Deletesourcefile1");
    // The list of questions was not cleared, so the first is the one answered No and index 1 is
    // the one answered Yes.
    ASSERT_EQ(h.dialogs.asked.size(), 2u);
    EXPECT_EQ(h.dialogs.asked[1].text,
              "Do you really want to delete the file '" + dir + "a.mp3'? Press YES to delete.");
    EXPECT_EQ(h.dialogs.asked[1].caption, "Confirm");
    EXPECT_EQ(h.dialogs.asked[1].buttons, MsgButtons::YesNo);
    // All three selected entries leave the list, but only the first one's file leaves the disk,
    // the one the question named.
    EXPECT_EQ(entries().count(), 0);
    EXPECT_FALSE(QFileInfo::exists(dir + "a.mp3"));
    EXPECT_TRUE(QFileInfo::exists(dir + "b.mp3"));
    EXPECT_TRUE(QFileInfo::exists(dir + "c.mp3"));

    // A file that is gone: the entry leaves with a warning.
    setEntries(1);
    selectEntries({0});
    h.dialogs.answers = {ModalResult::Yes};
    run("Deletesourcefile1");
    EXPECT_EQ(entries().count(), 0);
    EXPECT_EQ(h.dialogs.messages().last(), "The file '/music/e0.mp3' seems to be offline!");
}

TEST_F(PlayListEditingUi, AnAcceptedUnchangedDescriptionMarksModified) {
    h.show();
    setEntries(2);
    // With no selection the command must not set EditingDescription, which would otherwise stay on
    // with no editor to end it.
    run("Edititem1");  // nothing selected: no editor
    EXPECT_FALSE(state().EditingDescription);
    selectEntries({1});
    run("Edititem1");
    EXPECT_TRUE(state().EditingDescription);
    // Qt's item views make their editors children of the viewport, so the open editor can be found
    // there.
    auto* editor = playList()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "e1");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits on its next turn
    EXPECT_EQ(descriptions(), QStringList({"e0", "e1"}));
    // Accepting the editor counts as an edit even when the text is still "e1".
    EXPECT_TRUE(entries().modified());
    EXPECT_FALSE(state().EditingDescription);
}

TEST_F(PlayListEditingUi, FindLocationPointsTheEntryAtTheChosenFile) {
    const QString dir = folderWith({"found.mp3"});
    setEntries(4);  // e3 has image 3: its file is missing
    selectEntries({3});
    // An empty optional stands for a cancelled dialog. The entry must stay as it was, while the
    // request shows that the dialog opened at the entry's old folder and name.
    h.dialogs.texts = {std::nullopt};
    run("Findfile1");
    EXPECT_EQ(entries().entry(3).Image, ImageNotFound);
    EXPECT_EQ(h.dialogs.lastOpenRequest.title, "Find file...");
    EXPECT_EQ(h.dialogs.lastOpenRequest.folder, "/music");
    EXPECT_EQ(h.dialogs.lastOpenRequest.fileName, "e3.mp3");
    EXPECT_TRUE(h.dialogs.lastOpenRequest.existingOnly);
    EXPECT_FALSE(entries().modified());

    h.dialogs.texts = {dir + "found.mp3"};
    run("Findfile1");
    EXPECT_EQ(entries().entry(3).Path, dir + "found.mp3");
    // The missing mark (image 3) is cleared with the new path, while the description and the
    // length of 1000 * 4 ms stay the entry's own.
    EXPECT_EQ(entries().entry(3).Image, ImageOrdinary);
    EXPECT_EQ(entries().entry(3).Description, "e3");
    EXPECT_EQ(entries().entry(3).LengthMs, 4000);
    EXPECT_TRUE(entries().modified());
}

TEST_F(PlayListEditingUi, LoadStartsTheFirstEntryEvenWhileAnotherPlaysAppendNever) {
    const QString one = folderWith({"x.mp3", "y.mp3"}, "one");
    const QString two = folderWith({"a.mp3", "b.mp3"}, "two");
    settings().AutoStartPlay = true;
    show(one);
    run("LOAD");
    EXPECT_EQ(opened(), QStringList{"x.mp3"});
    // PLAY starts the selected row, so y.mp3 is playing when the second folder is loaded.
    selectEntries({1});
    run("PLAY");
    EXPECT_EQ(opened(), QStringList{"y.mp3"});

    show(two);
    run("LOAD");
    // LOAD replaces the list while y.mp3 plays, so the player must drop the old item and start row
    // 0 of the new one.
    EXPECT_EQ(opened(), QStringList{"a.mp3"});
    EXPECT_EQ(h.player()->playingItem(), 0);
    EXPECT_EQ(playList()->currentIndex().row(), 0);

    run("APPEND");
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(descriptions(), QStringList({"a.mp3", "b.mp3", "a.mp3", "b.mp3"}));
}

TEST_F(PlayListEditingUi, PlayOnAnEmptyListLoadsTheFolder) {
    const QString dir = folderWith({"a.mp3"});
    settings().AutoStartPlay = true;
    settings().AutoFillEmpty = false;
    show(dir);
    // With AutoFillEmpty off, a Yes is ready for a question about filling the empty list.
    h.dialogs.answers = {ModalResult::Yes};
    run("PLAY");
    EXPECT_EQ(descriptions(), QStringList{"a.mp3"});
    EXPECT_EQ(opened(), QStringList{"a.mp3"});
}

TEST_F(PlayListEditingUi, GoToSourceFileShowsItsFolderAtOnce) {
    const QString dir = folderWith({"song.mp3", "other.txt"});
    // Starts on another page so that the page check at the end proves the command switched to the
    // first one.
    h.ui().PageControl1->setCurrentIndex(1);
    PlayListEntry e;
    e.Description = "song";
    e.Path = dir + "song.mp3";
    entries().setEntries({e});
    selectEntries({0});
    // At 5 seconds the timer cannot fire before listed() is read, so the rows can only come from
    // an immediate refresh.
    h.folderTimer().setInterval(5000);  // the list must not wait for the timer
    run("Gotosourcefile1");
    EXPECT_EQ(h.ui().dirtree1->Directory(), dir);
    EXPECT_EQ(listed(), QStringList({"other.txt", "song.mp3"}));
    EXPECT_EQ(h.ui().PageControl1->currentIndex(), 0);
}

TEST_F(PlayListEditingUi, TipsAndTheMenusItems) {
    setEntries(2);
    settings().ShowFullpathInTip = true;
    EXPECT_EQ(commands().PlayListInfoTip(1), "/music/e1.mp3");
    settings().ShowFullpathInTip = false;
    EXPECT_EQ(commands().PlayListInfoTip(1), "e1.mp3");
    // Row 2 is one past the end of two entries; the tip is empty and nothing is read out of range.
    EXPECT_EQ(commands().PlayListInfoTip(2), "");

    QMenu* menu = h.ui().PopupMenu1;
    const QStringList items = {"Edititem1", "Deleteitem1", "Deletesourcefile1"};
    for (bool selected : {false, true}) {
        selectEntries(selected ? std::vector<int>{1} : std::vector<int>{});
        // Emitting the signal by hand runs the code that enables the items without opening a
        // popup, which would wait for input.
        emit menu->aboutToShow();
        for (const QString& n : items) EXPECT_EQ(h.actions().get(n)->isEnabled(), selected) << n.toStdString();
        // Stays enabled with and without a selection, unlike the three items above.
        EXPECT_TRUE(h.actions().get("Findfile1")->isEnabled());
    }
}

// A pass of the order begins at its first place, whichever row that is, so that it reaches
// every entry once.
TEST_F(PlayListEditingUi, WithShuffleOnLoadStartsTheOrdersFirstEntryAndADoubleClickTheClickedFile) {
    const QString dir = folderWith({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "f.mp3"});
    settings().AutoStartPlay = true;
    settings().Shuffle = true;
    show(dir);
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        // Set before LOAD, which hands out the slots, so each seed gives a repeatable order.
        // Several seeds make it unlikely that row 0 is first every time.
        h.player()->random = SeededRandom(seed);
        run("LOAD");
        std::vector<int> slotOf;
        for (const PlayListEntry& e : entries().entries()) slotOf.push_back(e.ShuffleSlot);
        const int first = rowsInShuffledOrder(slotOf).front();
        EXPECT_EQ(opened(), QStringList{entries().entry(first).Description}) << "seed " << seed;
        EXPECT_EQ(h.player()->playingItem(), first);
        // The row varies with the seed, but the position in the order must be 0; starting further
        // in would leave earlier entries unplayed in this pass.
        EXPECT_EQ(h.player()->playOrderIndex(), 0);
    }
    selectFiles({"d.mp3"});
    run("OpenPlay1");
    EXPECT_EQ(opened(), QStringList{"d.mp3"});
    // The opened file is appended and played at the last row, not at the row where the loaded
    // d.mp3 already stands.
    EXPECT_EQ(h.player()->playingItem(), entries().count() - 1);
}

TEST_F(PlayListEditingUi, ThePlayMarkStaysOnThePlayingEntryThroughDragsAndDeletesAndTheTotalIsTheSum) {
    h.show();
    const QString dir = folderWith({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "f.mp3"});
    for (const char* n : {"a.mp3", "b.mp3", "c.mp3", "e.mp3"}) slave.lengths[dir + n] = 60000;
    slave.lengths[dir + "d.mp3"] = 90000;
    // The failing open keeps the 60000 set above from being used for c, so the 45000 seen later
    // can only come from the playing device.
    slave.failingOpens << dir + "c.mp3";  // c's length is learned when it plays
    mplayer.lengths[dir + "c.mp3"] = 45000;
    settings().ReadTimeInPlayList = true;
    show(dir);
    run("LOAD");
    selectFiles({"f.mp3"});  // for a drop from the file list

    // Gives the first match, or -1 for a name not in the list. The last check relies on this: an
    // empty name gives -1, which is also the player's item when nothing is current.
    const auto rowOfName = [&](const QString& name) { return int(descriptions().indexOf(name)); };
    // Drops on the middle of the target's row, so the dragged entry ends up directly above the
    // target in either direction.
    const auto dragOnto = [&](const QString& name, const QString& target) {
        selectEntries({rowOfName(name)});
        const QPoint at = playList()->visualRect(entries().index(rowOfName(target), 0)).center();
        drop().PlayListDragDrop(playList(), at);
    };
    // Exactly the playing entry carries the mark, the player's item is that entry, and the
    // total (number and panel) is the sum of the lengths the entries know.
    const auto check = [&](const QString& playingName, const char* step) {
        SCOPED_TRACE(step);
        QStringList marked;
        int sum = 0;
        // Sums whatever lengths the entries hold at this moment, so the check is valid even while
        // some are still being measured.
        for (const PlayListEntry& e : entries().entries()) {
            if (e.Image == ImagePlaying || e.Image == ImagePaused) marked << e.Description;
            sum += e.LengthMs;
        }
        EXPECT_EQ(marked, playingName.isEmpty() ? QStringList{} : QStringList{playingName});
        EXPECT_EQ(h.player()->playingItem(), rowOfName(playingName));
        EXPECT_EQ(entries().totalPlayTimeMs(), sum);
        EXPECT_EQ(total(), FormatTotalPlayTime(sum));
    };

    selectEntries({rowOfName("c.mp3")});
    run("PLAY");
    ASSERT_EQ(opened(), QStringList{"c.mp3"});
    EXPECT_EQ(entries().entry(rowOfName("c.mp3")).LengthMs, 45000);  // learned while it plays
    check("c.mp3", "playing c");

    dragOnto("c.mp3", "a.mp3");  // the playing entry to the top
    ASSERT_EQ(descriptions(), QStringList({"c.mp3", "a.mp3", "b.mp3", "d.mp3", "e.mp3", "f.mp3"}));
    check("c.mp3", "c moved up");
    dragOnto("e.mp3", "c.mp3");  // another one above it
    ASSERT_EQ(descriptions(), QStringList({"e.mp3", "c.mp3", "a.mp3", "b.mp3", "d.mp3", "f.mp3"}));
    check("c.mp3", "e moved above c");
    dragOnto("e.mp3", "d.mp3");  // and below it again
    ASSERT_EQ(descriptions(), QStringList({"c.mp3", "a.mp3", "b.mp3", "e.mp3", "d.mp3", "f.mp3"}));
    check("c.mp3", "e moved below c");
    // Both entries move by name: c leaves row 0 and goes above d, to row 3, and the player's item
    // must change from 0 to 3 with it.
    dragOnto("c.mp3", "d.mp3");  // the playing entry down
    ASSERT_EQ(descriptions(), QStringList({"a.mp3", "b.mp3", "e.mp3", "c.mp3", "d.mp3", "f.mp3"}));
    check("c.mp3", "c moved down");

    // The empty point is the top left corner, yet f.mp3 is added at the end, so the playing row
    // does not shift.
    drop().PlayListDragDrop(fileView(), {});  // a file from the file list is added
    ASSERT_EQ(descriptions().size(), 7);
    check("c.mp3", "f added");

    // Removing row 1 moves the playing entry from row 3 to row 2. The item must follow, or the
    // mark and the next step would refer to d.
    selectEntries({rowOfName("b.mp3")});  // one above it goes
    run("Deleteitem1");
    ASSERT_EQ(descriptions(), QStringList({"a.mp3", "e.mp3", "c.mp3", "d.mp3", "f.mp3", "f.mp3"}));
    EXPECT_TRUE(playing());
    check("c.mp3", "b deleted");

    run("PAUSE");
    check("c.mp3", "paused");
    // The second PAUSE resumes, so that PLAYNEXT starts from a playing entry.
    run("PAUSE");
    // With no row selected, the next entry has to come from the play order.
    playList()->selectionModel()->clearSelection();
    run("PLAYNEXT");  // the mark moves to the next entry only
    EXPECT_EQ(opened().size(), 1);
    const QString next = entries().entry(h.player()->playingItem()).Description;
    EXPECT_NE(next, "c.mp3");
    check(next, "the next entry");

    // Once the playing entry is gone no row may carry a mark, the player's item must be -1, and
    // the total must lose that entry's length.
    selectEntries({h.player()->playingItem()});  // the playing entry itself goes
    run("Deleteitem1");
    check("", "the playing entry deleted");
}
