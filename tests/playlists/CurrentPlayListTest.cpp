/*
 * Loads, edits and saves a CurrentPlayList over real widgets and a fake player, and checks the
 * model, the shared AppState, the widgets and the bytes on disk after each step. Play lists are
 * written to temporary folders first, then loaded, so a test controls exactly what the list reads.
 * The modified mark links the steps: a load clears it, a typed title or an appended entry sets it,
 * and a save acts on it and clears it only once the file is written. A player has to be attached
 * before the first load, and the failure cases check that a refused load or save leaves both the
 * list and the files as they were.
 */
#include "playlists/CurrentPlayList.h"

#include "core/AppState.h"
#include "platform/Error.h"
#include "platform/FileNames.h"
#include "playlists/PlayListFile.h"
#include "support/FakePlayControl.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// The controller with the widgets it drives, as the main window hands them over.
struct Fixture {
    // Members are built from top to bottom and destroyed in reverse, so the list is built after
    // the state, widgets and player it is given, and goes before them.
    AppState state;
    QTreeView view;
    QLineEdit title;
    QLabel total;
    // The player as the list sees it.
    FakePlayControl player;
    CurrentPlayList list{state, &view, &title, &total};
    Fixture() { list.attach(player); }

    // Rows come in the order the selection model reports them. The tests expect one row at most,
    // so no sorting is needed.
    QList<int> selectedRows() const {
        QList<int> rows;
        for (const QModelIndex& i : view.selectionModel()->selectedRows()) rows << i.row();
        return rows;
    }
};

// Builds a file with CRLF line ends and entries numbered from 0. Count follows `paths`, while
// `times` may be shorter or empty, which leaves entries without a time. There is no [Descr]
// section, though a save writes one for its entries, so a rewrite of such a list changes the
// bytes. For example ("t", {"/a"}, {5}) gives Title=t, Count=1, 0=/a and, under [Time], 0=5.
QByteArray playFile(const QString& title, const QStringList& paths, const QList<int>& times) {
    QByteArray out = "[Main]\r\nTitle=" + title.toUtf8() + "\r\nCount=" +
                     QByteArray::number(paths.size()) + "\r\n[Items]\r\n";
    for (int i = 0; i < paths.size(); ++i)
        out += QByteArray::number(i) + "=" + paths[i].toUtf8() + "\r\n";
    out += "[Time]\r\n";
    for (int i = 0; i < times.size(); ++i)
        out += QByteArray::number(i) + "=" + QByteArray::number(times[i]) + "\r\n";
    return out;
}
}  // namespace

TEST(CurrentPlayList, LoadSetsStateTotalAndMarksMissingFiles) {
    Fixture f;
    const QString dir = TestEnv::makeTempDir("cur");
    TestEnv::writeFile(dir + "/here.mp3", "x");
    TestEnv::writeFile(dir + "/.Play", playFile("Rock", {dir + "/here.mp3", dir + "/gone.mp3"},
                                                {7428000, 999}));
    PlayListEntry added;
    added.Path = dir + "/added.mp3";
    f.list.model().appendEntries({added});  // an edit the load drops
    ASSERT_TRUE(f.list.model().modified());
    f.list.LoadPlayListFile(dir + "/.Play");
    EXPECT_EQ(f.state.PlayListFile, dir + "/.Play");
    EXPECT_EQ(f.state.PlayListTitle, "Rock");
    EXPECT_FALSE(f.list.model().modified());
    EXPECT_EQ(f.list.model().totalPlayTimeMs(), 7428999);
    // 7428000 + 999 ms is 7428.999 s. The fraction is dropped, not rounded, and the minutes run
    // past 60 without an hours part: 7428 = 123 * 60 + 48.
    EXPECT_EQ(f.total.text(), "Total play time 123:48");
    ASSERT_EQ(f.list.model().count(), 2);
    EXPECT_EQ(f.list.model().entry(0).Image, ImageOrdinary);
    EXPECT_EQ(f.list.model().entry(1).Image, ImageNotFound);
    EXPECT_EQ(f.view.model(), &f.list.model());
    EXPECT_TRUE(f.title.text().isEmpty());  // showing the title is the caller's step

    // The folder does not exist either. A missing file is no error, unlike an unreadable one: it
    // loads as an empty, untitled list, and the former entries and total go.
    f.list.LoadPlayListFile(dir + "/never saved/.Play");
    EXPECT_EQ(f.state.PlayListTitle, "untitled");
    EXPECT_EQ(f.list.model().count(), 0);
    EXPECT_EQ(f.total.text(), "Total play time 0:00");
}

TEST(CurrentPlayList, PlayersFileLoadedTwiceMarksOnlyTheSecondAndThePlayerFollowsIt) {
    const QString dir = TestEnv::makeTempDir("cur");
    const QString song = dir + "/song.mp3";
    TestEnv::writeFile(song, "x");
    // The song stands in rows 0 and 2, so the two matches compete for the single mark and the last
    // one wins. Row 1 names a file that is never created.
    TestEnv::writeFile(dir + "/.Play", playFile("t", {song, dir + "/other.mp3", song}, {}));
    // With ImageOrdinary the marked row looks like any other, so only followedRow and the
    // selection show that the match was made.
    for (int image : {int(ImagePlaying), int(ImagePaused), int(ImageOrdinary)}) {
        Fixture f;
        f.player.playerFile = song;
        f.player.playerImage = image;
        f.list.LoadPlayListFile(dir + "/.Play");
        EXPECT_EQ(f.list.model().entry(0).Image, ImageOrdinary) << image;  // one mark only
        EXPECT_EQ(f.list.model().entry(1).Image, ImageNotFound);
        EXPECT_EQ(f.list.model().entry(2).Image, image);
        EXPECT_EQ(f.player.followedRow, 2);
        EXPECT_EQ(f.selectedRows(), QList<int>{2});
        EXPECT_EQ(f.view.currentIndex().row(), 2);
    }
}

TEST(CurrentPlayList, PlayerFileMatchesOnlyWithCaseAndNeverAsAnEmptyName) {
    const QString dir = TestEnv::makeTempDir("cur");
    // Count says 2 but key 0 is absent, so entry 0 is read with an empty path. Comparing that with
    // a player that has no file open would match "" with "".
    TestEnv::writeFile(dir + "/.Play", "[Main]\r\nCount=2\r\n[Items]\r\n1=/m/Song.mp3\r\n");
    Fixture f;
    f.player.playerImage = ImagePlaying;
    f.player.playerFile = "";  // nothing open: the entry with an empty path is no match
    f.list.LoadPlayListFile(dir + "/.Play");
    EXPECT_EQ(f.player.followedRow, -1);
    // Differs from entry 1 only in the case of the "s", which makes it another file.
    f.player.playerFile = "/m/song.mp3";
    f.list.LoadPlayListFile(dir + "/.Play");
    EXPECT_EQ(f.player.followedRow, -1);
    EXPECT_EQ(f.list.model().entry(1).Image, ImageNotFound);
}

TEST(CurrentPlayList, WithoutThePlayersFileThePreviousIndexIsSelectedWhenInRange) {
    const QString dir = TestEnv::makeTempDir("cur");
    TestEnv::writeFile(dir + "/.Play", playFile("t", {"/a", "/b", "/c"}, {}));
    Fixture f;
    f.player.playerFile = "/elsewhere.mp3";
    // Without a match the row comes from the player's orderRow. The list has rows 0 to 2, so 1 is
    // selected, and 3 further down is the first value out of range.
    f.player.orderRow = 1;
    f.list.LoadPlayListFile(dir + "/.Play");
    EXPECT_EQ(f.player.followedRow, -1);  // the player is not told to follow anything
    EXPECT_EQ(f.selectedRows(), QList<int>{1});

    f.player.orderRow = 3;  // beyond the list: nothing selected
    f.list.LoadPlayListFile(dir + "/.Play");
    EXPECT_TRUE(f.selectedRows().isEmpty());
}

TEST(CurrentPlayList, TitleTypedByTheUserModifiesTheListTitleLoadedDoesNot) {
    const QString dir = TestEnv::makeTempDir("cur");
    TestEnv::writeFile(dir + "/.Play", playFile("Loaded", {}, {}));
    Fixture f;
    f.list.LoadPlayListFile(dir + "/.Play");
    // The box is filled here without the change counting as an edit. A plain setText, as used
    // below, does count, so the list has to tell its own filling of the box from other changes.
    f.list.ShowPlayListTitle();
    EXPECT_EQ(f.title.text(), "Loaded");
    EXPECT_FALSE(f.list.model().modified());
    // QLineEdit::setText emits textChanged but not textEdited, so the list must react to a change
    // made by code as well as to key presses.
    f.title.setText("Typed");
    EXPECT_TRUE(f.list.model().modified());
}

TEST(CurrentPlayList, SaveIfModifiedWritesOnlyChangedListsWithTheBoxsTitle) {
    const QString dir = TestEnv::makeTempDir("cur");
    const QString path = dir + "/.Play";
    // Lacks [Time] and [Descr], which a save would add, so even a rewrite with the same title
    // would show in the comparison.
    const QByteArray original = "[Main]\r\nTitle=Old\r\nCount=1\r\n[Items]\r\n0=/a\r\n";
    TestEnv::writeFile(path, original);
    Fixture f;
    f.list.LoadPlayListFile(path);
    f.list.ShowPlayListTitle();
    f.list.SavePlayListIfModified();
    EXPECT_EQ(TestEnv::readFile(path), original);  // unmodified: not rewritten

    f.title.setText("New");
    f.list.SavePlayListIfModified();
    EXPECT_FALSE(f.list.model().modified());
    EXPECT_EQ(f.state.PlayListTitle, "New");
    // The missing values are filled in on saving: an entry without a time gets 0, and one without
    // a description gets its path.
    EXPECT_EQ(TestEnv::readFile(path),
              "[Main]\r\nTitle=New\r\nCount=1\r\n[Items]\r\n0=/a\r\n[Time]\r\n0=0\r\n"
              "[Descr]\r\n0=/a\r\n");
}

TEST(CurrentPlayList, FailedSaveNamesTheFileKeepsTheListModifiedAndTheOldFileWhole) {
    const QString dir = TestEnv::makeTempDir("cur");
    const QString path = dir + "/.Play";
    const QByteArray original = playFile("Old", {"/a", "/b"}, {1, 2});
    TestEnv::writeFile(path, original);
    Fixture f;
    f.list.LoadPlayListFile(path);
    f.title.setText("A title long enough to need more room than the disk has");
    // Runs one failing save and checks that it changed nothing. Since the mark stays set and the
    // old bytes stay in place, the next failure starts from the same state.
    const auto expectFailure = [&](const char* what) {
        try {
            f.list.SavePlayListIfModified();
            ADD_FAILURE() << "saved: " << what;
        } catch (const SonabelError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
        EXPECT_TRUE(f.list.model().modified()) << what;
        EXPECT_EQ(TestEnv::readFile(path), original) << what;
    };
    {
        // The case runs only if the guard reports that it took effect. The block ends the guard
        // before the next failure is set up.
        TestEnv::ReadOnlyFolder readOnly(dir);
        if (readOnly.active()) expectFailure("read-only folder");
    }
    {
        TestEnv::FullDisk full;
        expectFailure("disk full");
    }
    // It is the surviving modified mark that makes this call write at all. Had a failed save
    // cleared it, the edit would be lost without a word.
    f.list.SavePlayListIfModified();  // the next attempt writes the whole list
    EXPECT_FALSE(f.list.model().modified());
    EXPECT_EQ(ReadPlayListFile(path).Entries.size(), 2u);
}

TEST(CurrentPlayList, APathThePlayListCannotStoreIsRefusedNamingTheEntryAndKeepsTheList) {
    // Both paths would come back from the file as something else: a line break splits the entry's
    // line, and a lone byte E9 followed by "." is not valid UTF-8. The messages count entries from
    // 1, so the one appended at index 1 is "entry 2", and the odd byte is shown as \xE9 to stay
    // readable.
    const struct {
        QString path;
        QString description;
        const char* named;
    } cases[] = {
        {"/m/broken\nname.mp3", "broken", "entry 2 (\"broken\") holds a line break"},
        // "caf\xE9.mp3" (Latin-1): UTF-8 text would store another name.
        {FileNames::decode(QByteArray("/m/caf\xe9.mp3")), FileNames::decode(QByteArray("caf\xe9.mp3")),
         "entry 2 (\"caf\\xE9.mp3\") holds bytes that are not UTF-8 text"},
    };
    for (const auto& c : cases) {
        const QString dir = TestEnv::makeTempDir("cur");
        const QString path = dir + "/.Play";
        TestEnv::writeFile(path, playFile("Old", {"/a"}, {1}));
        Fixture f;
        f.list.LoadPlayListFile(path);
        PlayListEntry bad;
        bad.Path = c.path;
        bad.Description = c.description;
        f.list.model().appendEntries({bad});  // marks the list modified
        try {
            f.list.SavePlayListIfModified();
            ADD_FAILURE() << "saved " << c.named;
        } catch (const SonabelError& e) {
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
        }
        EXPECT_TRUE(f.list.model().modified());
        // The refusal comes before the file is touched, so the good entry /a is still stored as it
        // was.
        EXPECT_EQ(TestEnv::readFile(path), playFile("Old", {"/a"}, {1}));
    }
}

// Switching to a play list that cannot be read changes nothing: the shown list keeps its file
// and its modified mark, and its next save goes to its own file, not over the unreadable one.
TEST(CurrentPlayList, LoadOfAnUnreadableFileChangesNothingAndItsFileIsKept) {
    const QString dir = TestEnv::makeTempDir("cur");
    const QString shown = dir + "/.Play";
    // A second temporary folder, so that the two lists share the file name .Play but not the path.
    const QString locked = TestEnv::makeTempDir("cur") + "/.Play";
    TestEnv::writeFile(shown, playFile("Shown", {"/a", "/b"}, {1, 2}));
    const QByteArray lockedBytes = playFile("Locked", {"/x"}, {9});
    TestEnv::writeFile(locked, lockedBytes);
    // Reading is denied while writing stays allowed, so the file's own mode would not stop a save
    // aimed at the wrong path.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    Fixture f;
    f.list.LoadPlayListFile(shown);
    f.title.setText("Shown and edited");
    ASSERT_TRUE(f.list.model().modified());
    {
        TestEnv::PlainUserPermissions plain;
        // Permission bits do not bind a privileged user. Without the guard in effect the load
        // could succeed and the test would prove nothing.
        ASSERT_TRUE(plain.active());
        try {
            f.list.LoadPlayListFile(locked);
            ADD_FAILURE() << "loaded an unreadable play list";
        } catch (const SonabelError& e) {
            EXPECT_TRUE(e.message().contains(locked)) << e.message().toStdString();
        }
        EXPECT_EQ(f.state.PlayListFile, shown);
        EXPECT_EQ(f.list.model().count(), 2);
        EXPECT_TRUE(f.list.model().modified());
        // The refused load left PlayListFile on the shown list, so this save has to land there.
        f.list.SavePlayListIfModified();
    }
    // Reading is allowed again so that the bytes can be compared.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(TestEnv::readFile(locked), lockedBytes);
    EXPECT_EQ(ReadPlayListFile(shown).Title, "Shown and edited");
}

// The player is attached once, before any list is shown: a load without it is refused before
// anything changes, and a second player is refused.
TEST(CurrentPlayList, ALoadWithoutAnAttachedPlayerIsRefusedAndChangesNothing) {
    AppState state;
    QTreeView view;
    QLineEdit title;
    QLabel total;
    CurrentPlayList list{state, &view, &title, &total};
    const QString dir = TestEnv::makeTempDir("cur");
    TestEnv::writeFile(dir + "/.Play", playFile("Rock", {"/m/a.mp3"}, {1000}));
    // The check for a player comes first, so neither the file name in the state nor the model has
    // been touched when it throws.
    EXPECT_THROW(list.LoadPlayListFile(dir + "/.Play"), std::logic_error);
    EXPECT_TRUE(state.PlayListFile.isEmpty());
    EXPECT_EQ(list.model().count(), 0);

    FakePlayControl player, another;
    list.attach(player);
    EXPECT_THROW(list.attach(another), std::logic_error);
    // The refused second attach leaves the list usable with the player it already has.
    list.LoadPlayListFile(dir + "/.Play");
    EXPECT_EQ(list.model().count(), 1);
}
