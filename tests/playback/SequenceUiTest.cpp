// The play order with Shuffle on through the real main window over real folders, with a
// scripted MPlayer: every way a pass begins reaches each entry of the list once.
#include "support/EditingWindow.h"

#include "playback/Player.h"

#include <QFile>
#include <QLabel>
#include <algorithm>
#include <set>

namespace {

// The rows in play order with Shuffle on, as the player walks them.
std::vector<int> rowsInShuffledOrder(const std::vector<int>& slotOf) {
    std::vector<int> rows;
    for (int p = 0; p < int(slotOf.size()); ++p) rows.push_back(RowAtPlayOrderPosition(slotOf, true, p));
    return rows;
}


class ShuffleWindow : public EditingWindow {
protected:
    ShuffleWindow() {
        settings().Shuffle = true;
        settings().Loop = settings().Reverse = settings().Intro = false;
        h.player()->random = SeededRandom(3);  // six entries: row 0 comes fifth in the order
    }
    QString mode() { return h.ui().stMode->text(); }
    /// Lets each entry run to its end, as the device tells it, until the player stops; the
    /// files opened meanwhile, in order.
    QStringList playToTheEnd() {
        QStringList order = opened();
        for (int i = 0; i < 50 && mode() != "Stoped"; ++i) {
            mplayer.endStream();
            order << opened();
        }
        return order;
    }
    static QStringList sorted(QStringList l) {
        l.sort();
        return l;
    }
};

const QStringList SixFiles{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "f.mp3"};

}  // namespace

TEST_F(ShuffleWindow, LoadWithAutoplayPlaysEveryEntryOnceBeginningWithTheOrdersFirst) {
    show(folderWith(SixFiles));
    settings().AutoStartPlay = true;
    run("LOAD");
    ASSERT_EQ(entries().count(), 6);
    ASSERT_NE(entries().entry(0).ShuffleSlot, 0);  // the case where row 0 is not the first
    const int first = h.player()->playingItem();
    EXPECT_EQ(h.player()->playOrderIndex(), 0);
    EXPECT_EQ(playList()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(playList()->selectionModel()->selectedRows().value(0).row(), first);  // the one playing
    const QStringList order = playToTheEnd();
    EXPECT_EQ(sorted(order), SixFiles) << order.join(' ').toStdString();
    EXPECT_TRUE(h.dialogs.messages().isEmpty());
}

TEST_F(ShuffleWindow, TheFileListsDoubleClickBeginsAPassThatReachesEveryEntry) {
    const QString dir = folderWith(SixFiles);
    show(dir);
    settings().AutoStartPlay = false;
    run("LOAD");
    selectFiles({"c.mp3"});
    fileView()->doubleClicked(files().index(rowOf("c.mp3"), 0));
    ASSERT_EQ(entries().count(), 7);
    EXPECT_EQ(h.player()->playingItem(), 6);
    const QStringList order = playToTheEnd();
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.first(), "c.mp3");
    EXPECT_EQ(sorted(order), sorted(SixFiles + QStringList{"c.mp3"})) << order.join(' ').toStdString();
}

// Shuffle saved at the last close: the list the start-up shows is shuffled before it plays.
TEST(ShuffleStartUp, TheListShownAtStartUpIsShuffledWhenShuffleWasSaved) {
    const QString conf = TestEnv::home() + "/.config/Kestrane/Sonabel.conf";
    TestEnv::writeFile(conf, "[Main]\nShuffle=1\nLoop=0\nIntro=0\nReverse=0\n");
    const QString media = TestEnv::makeTempDir("saved") + "/";
    QByteArray list = "[Main]\r\nTitle=Saved\r\nCount=8\r\n[Items]\r\n";
    for (int n = 0; n < 8; ++n) {
        TestEnv::writeFile(media + QString("%1.mp3").arg(n), "ID3");
        list += QByteArray::number(n) + "=" + (media + QString("%1.mp3").arg(n)).toUtf8() + "\r\n";
    }
    TestEnv::writeFile(TestEnv::home() + "/program/PlayList/.Play", list);

    ScriptedDevice mplayer;
    {
        MainWindowHarness h(&mplayer);
        h.show();
        const PlayListModel& m = h.currentPlayList()->model();
        ASSERT_EQ(m.count(), 8);
        ASSERT_TRUE(h.settings().Shuffle);
        std::vector<int> slotOf;
        for (const PlayListEntry& e : m.entries()) slotOf.push_back(e.ShuffleSlot);
        std::vector<int> inOrder = slotOf;
        std::sort(inOrder.begin(), inOrder.end());
        EXPECT_EQ(inOrder, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));  // built, not all 0

        QStringList expected;
        for (int row : rowsInShuffledOrder(slotOf)) expected << QString("%1.mp3").arg(row);
        h.ui().PlayList->selectionModel()->clearSelection();
        h.actions().run("PLAY");
        QStringList order;
        for (int i = 0; i < 8; ++i) {
            for (const QString& c : mplayer.take())
                if (c.startsWith("open ")) order << c.section('/', -1);
            mplayer.endStream();
        }
        EXPECT_EQ(order, expected);
        EXPECT_EQ(h.ui().stMode->text(), "Stoped");
    }
    QFile::remove(conf);  // later tests of this process start from the defaults
}
