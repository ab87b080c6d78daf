// The play order on the player alone with a scripted device: directions, Loop, Shuffle, STOP,
// missing files and the introduction countdown.
#include "PlayerFixture.h"

#include <QTest>
#include <set>

namespace {

// The rows in play order with Shuffle on, as the player walks them.
std::vector<int> rowsInShuffledOrder(const std::vector<int>& slotOf) {
    std::vector<int> rows;
    for (int p = 0; p < int(slotOf.size()); ++p) rows.push_back(RowAtPlayOrderPosition(slotOf, true, p));
    return rows;
}


struct OrderCase {
    const char* name;
    bool loop, reverse;
    const char* expectedOrder;  // entries opened: PLAY, then one per finished entry
    int endsAt;                 // the finished entries after PLAY
};

class PlayOrderCases : public PlayerFixture, public testing::WithParamInterface<OrderCase> {};

}  // namespace

TEST_P(PlayOrderCases, PlaysEveryEntryInTheDirectionAndWrapsOnlyWithLoop) {
    const OrderCase& c = GetParam();
    settings().Loop = c.loop;
    settings().Reverse = c.reverse;
    setEntries({"a.mp3", "b.mp3", "c.mp3"});
    run("PLAY");
    for (int i = 0; i < c.endsAt; ++i) finishAndPoll();
    EXPECT_EQ(opened(), c.expectedOrder);
    if (c.loop) {
        EXPECT_EQ(mode(), "Playing");
        EXPECT_TRUE(player().isPlaying());
        return;
    }
    // without Loop the display returns to "Stoped" and the index stays on the last position
    EXPECT_EQ(mode(), "Stoped");
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(player().playOrderIndex(), c.reverse ? 0 : 2);
    EXPECT_EQ(timeText(), "00:00 of 00:00");
    EXPECT_FALSE(MPlayerTimer.enabled());
    run("PLAY");  // nothing selected: no further entry, nothing happens
    EXPECT_EQ(opened(), "");
    EXPECT_EQ(mode(), "Stoped");
    select(1);
    run("PLAY");  // a selected entry plays
    EXPECT_EQ(opened(), "b");
    EXPECT_EQ(image(1), ImagePlaying);
    EXPECT_EQ(player().playOrderIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PlayOrderCases,
    testing::Values(OrderCase{"ForwardLoop", true, false, "a b c a", 3},
                    OrderCase{"ForwardOnce", false, false, "a b c", 3},
                    OrderCase{"ReverseLoop", true, true, "c b a c", 3},
                    OrderCase{"ReverseOnce", false, true, "c b a", 3}),
    [](const testing::TestParamInfo<OrderCase>& i) { return std::string(i.param.name); });

TEST_F(PlayerFixture, PlayPrevWithReverseGoesDownAndManualStepsAtTheEndLeaveThePlayerAlone) {
    settings().Reverse = true;
    settings().Loop = false;
    setEntries({"a.mp3", "b.mp3", "c.mp3"});
    select(0);
    run("PLAY");
    run("PLAYPREV");
    run("PLAYPREV");
    EXPECT_EQ(opened(), "a b c");
    run("PLAYPREV");  // past the bottom without Loop: c plays on, marked
    EXPECT_EQ(opened(), "");
    EXPECT_TRUE(player().isPlaying());
    EXPECT_EQ(image(2), ImagePlaying);
    EXPECT_EQ(mode(), "Playing");
    run("PLAYNEXT");  // with Reverse the forward step goes up
    EXPECT_EQ(opened(), "b");
    settings().Reverse = false;
    run("PLAYNEXT");
    run("PLAYNEXT");  // past the bottom again, forward this time
    EXPECT_EQ(opened(), "c");
    EXPECT_TRUE(player().isPlaying());
    EXPECT_EQ(image(2), ImagePlaying);
}

TEST_F(PlayerFixture, ShuffleOfThreeVisitsEachEntryOncePerPass) {
    settings().Loop = false;
    setEntries({"a.mp3", "b.mp3", "c.mp3"});
    run("SHUFFLE");
    EXPECT_TRUE(settings().Shuffle);
    EXPECT_TRUE(modes.shuffle);
    std::set<int> slotSet;
    for (const PlayListEntry& e : model().entries()) slotSet.insert(e.ShuffleSlot);
    EXPECT_EQ(slotSet, (std::set<int>{0, 1, 2}));
    run("PLAY");
    finishAndPoll();
    finishAndPoll();
    const QStringList order = opened().split(' ');
    EXPECT_EQ(std::set<QString>(order.begin(), order.end()), (std::set<QString>{"a", "b", "c"}));
    // the order follows the slots: position p plays the entry holding slot p
    for (const PlayListEntry& e : model().entries()) {
        EXPECT_EQ(QFileInfo(e.Path).completeBaseName(), order[e.ShuffleSlot]);
    }
    finishAndPoll();
    EXPECT_EQ(mode(), "Stoped");
}

TEST_F(PlayerFixture, AfterEditsWithShuffleOnEveryEntryIsStillReachedOncePerPass) {
    settings().Loop = false;
    setEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    run("SHUFFLE");
    // delete "b" (its slot leaves a gap), then append two entries (slot 0 each)
    std::vector<PlayListEntry> entries = model().entries();
    entries.erase(entries.begin() + 1);
    model().setEntries(entries);
    model().appendEntries({entry("e.mp3"), entry("f.mp3")});
    run("PLAY");
    for (int i = 0; i < 4; ++i) finishAndPoll();
    const QStringList order = opened().split(' ');
    EXPECT_EQ(order.size(), 5);
    EXPECT_EQ(std::set<QString>(order.begin(), order.end()),
              (std::set<QString>{"a", "c", "d", "e", "f"}));
    finishAndPoll();
    EXPECT_EQ(mode(), "Stoped");
}

TEST_F(PlayerFixture, SelectedEntryStartsWhateverTheSlotsSayAndTheStepsGoOnFromThere) {
    settings().Loop = false;
    setEntries({"a.mp3", "b.mp3", "c.mp3"});
    run("SHUFFLE");
    select(2);
    run("PLAY");
    EXPECT_EQ(opened(), "c");
    EXPECT_EQ(player().playingItem(), 2);
    const int position = player().playOrderIndex();
    EXPECT_EQ(model().entry(2).ShuffleSlot, position);
    // the rest of the pass plays the positions after it, then the order runs out
    for (int p = position + 1; p < 3; ++p) finishAndPoll();
    EXPECT_EQ(opened().split(' ', Qt::SkipEmptyParts).size(), 2 - position);
    finishAndPoll();
    EXPECT_EQ(mode(), "Stoped");
}

TEST_F(PlayerFixture, StopThenPlayStartsTheNextEntry) {
    setEntries({"a.mp3", "b.mp3", "c.mp3"});
    run("PLAY");
    EXPECT_EQ(opened(), "a");
    run("STOP");
    EXPECT_EQ(device.take(), (QStringList{"stop", "close"}));
    EXPECT_EQ(mode(), "Stoped");
    EXPECT_TRUE(player().userStopped());
    EXPECT_EQ(image(0), ImageOrdinary);
    EXPECT_TRUE(selection().selectedRows().isEmpty());  // deselected by the reset
    run("PLAY");
    EXPECT_EQ(opened(), "b");
    EXPECT_FALSE(player().userStopped());
}

TEST_F(PlayerFixture, StopWhileIdleOnlyBlocksTheAutomaticStepsAndDeviceErrorsAreSwallowed) {
    setEntries({"a.mp3", "b.mp3"});
    run("STOP");
    EXPECT_TRUE(player().userStopped());
    emit IntroTimer.timeout();  // a stale countdown step does nothing
    EXPECT_EQ(opened(), "");
    run("PLAYPREV");  // clears UserStopped as PLAYNEXT does, and steps
    EXPECT_EQ(opened(), "b");
    device.failStop = true;
    run("STOP");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(mode(), "Stoped");
}

TEST_F(PlayerFixture, AMissingFileStopsTheSequenceAtThatEntry) {
    setEntries({"a.mp3", "missing.mp3", "c.mp3"});
    run("PLAY");
    finishAndPoll();
    EXPECT_EQ(opened(), "a");
    EXPECT_EQ(mode(), "Stoped");
    EXPECT_EQ(player().playingItem(), 1);
    EXPECT_EQ(player().playOrderIndex(), 1);
    EXPECT_FALSE(MPlayerTimer.enabled());
    EXPECT_FALSE(player().seekable());
}

TEST_F(PlayerFixture, AFailedOpenIsShownAndNothingMovesOn) {
    setEntries({"a.mp3", "b.mp3"});
    device.failingOpens.insert(path("a.mp3"));
    run("PLAY");
    // The device's text names no file: the message says which one.
    EXPECT_EQ(dialogs.messages(),
              QStringList{"The file \"" + path("a.mp3") + "\" cannot be played.\n" + device.failText});
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(mode(), "Stoped");
    poll();  // the closed device is not ready: the player resets, the sequence stays
    EXPECT_EQ(opened(), "a");
    EXPECT_EQ(mode(), "Stoped");
}

TEST_F(PlayerFixture, IntroLengthZeroPlaysEntriesWhole) {
    settings().Intro = true;
    settings().IntroLen = 0;
    IntroTimer.setInterval(settings().IntroLen * 1000);
    setEntries({"a.mp3", "b.mp3"});
    run("PLAY");
    EXPECT_TRUE(IntroTimer.enabled());
    EXPECT_FALSE(IntroTimer.isRunning());  // a period of 0 never fires
    QTest::qWait(50);
    EXPECT_EQ(opened(), "a");
    finishAndPoll();
    EXPECT_EQ(opened(), "b");
}

TEST_F(PlayerFixture, IntroCutsEntriesShortAndAShortEntryEndsWithAFreshCountdown) {
    settings().Intro = true;
    IntroTimer.setInterval(400);
    setEntries({"a.mp3", "b.mp3", "c.mp3"});
    run("PLAY");
    QTest::qWait(250);
    finishAndPoll();  // "a" is shorter than the introduction: it ends normally
    EXPECT_EQ(opened(), "a b");
    QTest::qWait(250);  // 500 ms after "a" began, but only 250 ms into "b"
    EXPECT_EQ(opened(), "");
    QTest::qWait(300);  // the countdown of "b" ends: the next entry starts
    EXPECT_EQ(opened(), "c");
    EXPECT_TRUE(IntroTimer.enabled());
    run("INTRO");  // switching it off stops the countdown
    EXPECT_FALSE(IntroTimer.enabled());
}

TEST_F(PlayerFixture, ThePlayingItemFollowsItsEntryWhenRowsChangeAndTellsItsNewRow) {
    setEntries({"a.mp3", "b.mp3", "c.mp3"});
    std::vector<int> told;
    QObject::connect(&player(), &Player::entryChanged, [&](int row) { told.push_back(row); });
    select(1);
    run("PLAY");
    EXPECT_EQ(told, std::vector<int>{1});
    // "b" to the top, as a drag hands the same entries back in a new order
    std::vector<PlayListEntry> e = model().entries();
    model().setEntries({e[1], e[0], e[2]});
    EXPECT_EQ(player().playingItem(), 0);
    model().appendEntries({entry("d.mp3")});  // the row stays: nothing told
    EXPECT_EQ(told, (std::vector<int>{1, 0}));
    run("STOP");  // the mark goes from the playing entry, wherever it is now
    for (int row = 0; row < model().count(); ++row) EXPECT_EQ(image(row), ImageOrdinary) << row;
    select(0);
    run("PLAY");
    e = model().entries();
    model().setEntries({e[1], e[2], e[3]});  // the playing entry goes
    EXPECT_EQ(player().playingItem(), -1);
    EXPECT_EQ(told.back(), -1);
    EXPECT_TRUE(player().isPlaying());  // playing goes on
}

namespace {

// The entries' descriptions in the order the player's slots give them ("a b c").
QString slotOrder(const PlayListModel& m) {
    QStringList names;
    std::vector<int> slotOf;
    for (const PlayListEntry& e : m.entries()) slotOf.push_back(e.ShuffleSlot);
    for (int row : rowsInShuffledOrder(slotOf)) names << m.entry(row).Description;
    return names.join(' ');
}

}  // namespace

// LOAD's automatic start, the file list's double-click and files from outside begin a pass:
// with Shuffle on, wherever the entry's slot lay, the pass from it reaches every entry once.
TEST_F(PlayerFixture, APassBegunAtAnyEntryReachesEveryEntryOnce) {
    settings().Loop = false;
    for (const bool shuffle : {true, false}) {
        for (const int row : {0, 3, 5}) {
            SCOPED_TRACE(testing::Message() << "shuffle " << shuffle << " row " << row);
            settings().Shuffle = shuffle;
            setEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "f.mp3"});
            player().PlayEntryFirst(row);
            EXPECT_EQ(player().playingItem(), row);
            for (int i = 0; i < 6; ++i) finishAndPoll();
            EXPECT_EQ(mode(), "Stoped");
            const QStringList order = opened().split(' ');
            EXPECT_EQ(order.first(), model().entry(row).Description);
            if (shuffle) {
                EXPECT_EQ(order.size(), 6);
                EXPECT_EQ(std::set<QString>(order.begin(), order.end()).size(), 6u);
            } else {
                EXPECT_EQ(order.size(), 6 - row);  // row order: the rows after it
            }
        }
    }
}

// A list shown with Shuffle on (read from a file: every entry new) is shuffled before it plays;
// a new order of its own entries (a move, a deletion) keeps the turns they had.
TEST_F(PlayerFixture, ANewListIsShuffledWithShuffleOnAndItsEditsKeepTheOrder) {
    settings().Shuffle = true;
    setEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "f.mp3"});
    const QString shuffled = slotOrder(model());
    EXPECT_NE(shuffled, "a b c d e f");
    std::vector<PlayListEntry> e = model().entries();
    model().setEntries({e[5], e[1], e[2], e[3], e[4], e[0]});  // a and f change rows
    EXPECT_EQ(slotOrder(model()), shuffled);
    run("PLAY");
    for (int i = 0; i < 5; ++i) finishAndPoll();
    EXPECT_EQ(opened(), shuffled);

    // Shown before the settings were read, the list is shuffled once they say Shuffle.
    settings().Shuffle = false;
    setEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "f.mp3"});
    EXPECT_EQ(slotOrder(model()), "a b c d e f");
    settings().Shuffle = true;
    player().SettingsRead();
    EXPECT_NE(slotOrder(model()), "a b c d e f");
    EXPECT_TRUE(modes.shuffle);
}

// The thumb held at the end: the end of the stream heard meanwhile moves nothing on, and the
// next file is not handed to the device under the hand. The release decides.
TEST_F(PlayerFixture, AnEndHeardWhileTheThumbIsHeldWaitsForTheRelease) {
    setEntries({"a.mp3", "b.mp3", "c.mp3"});
    run("PLAY");
    EXPECT_EQ(device.nextFile, path("b.mp3"));
    device.take();
    player().SliderMouseDown(180000);
    EXPECT_EQ(device.nextFile, "");  // withdrawn
    device.endStream();
    player().SliderMouseMove(180000, Qt::LeftButton);
    EXPECT_EQ(device.take(), (QStringList{"seek 180000", "seek 180000"}));
    EXPECT_EQ(player().playingItem(), 0);
    EXPECT_TRUE(player().isPlaying());
    player().SliderMouseUp(180000);  // let go at the end: "a" ends, "b" plays
    poll();
    EXPECT_EQ(opened(), "b");
    EXPECT_EQ(player().playingItem(), 1);

    // Dragged back before the release, the entry plays on from there.
    player().SliderMouseDown(180000);
    device.endStream();
    player().SliderMouseMove(60000, Qt::LeftButton);
    player().SliderMouseUp(60000);
    poll();
    EXPECT_EQ(opened(), "");
    EXPECT_EQ(player().playingItem(), 1);
    EXPECT_EQ(mode(), "Playing");
    EXPECT_EQ(device.nextFile, path("c.mp3"));  // handed again
}

// A start that fails (a ".cda" name without a track number, a file nothing can open) is
// shown once; the entry before falls silent, nothing moves on by itself, and STOP stops.
TEST_F(PlayerFixture, AFailedStartEndsTheSoundAndStepsNoFurther) {
    const struct {
        const char* name;
        const char* failing;
        bool byStep;           // reached by the end of the entry before, or by PLAYNEXT
        const char* opened;    // the entries opened on the device
    } cases[] = {{"CdNameAtTheEnd", "Track.cda", true, "a"},
                 {"CdNameByPlayNext", "Track.cda", false, "a"},
                 {"FailedOpenByPlayNext", "bad.mp3", false, "a bad"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        setEntries({"a.mp3", c.failing, "c.mp3"});
        device.failingOpens = {path("bad.mp3")};
        select(0);
        run("PLAY");
        selection().clearSelection();
        if (c.byStep) finishAndPoll();
        else run("PLAYNEXT");
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_NE(device.mode(), DeviceMode::Playing);
        EXPECT_FALSE(player().isPlaying());
        EXPECT_EQ(mode(), "Stoped");
        EXPECT_FALSE(MPlayerTimer.enabled());
        emit device.ended();  // a late end of the stream before moves nothing on either
        EXPECT_EQ(dialogs.messages().size(), 1);  // no second box
        EXPECT_EQ(opened(), c.opened);
        run("STOP");
        EXPECT_NE(device.mode(), DeviceMode::Playing);
        EXPECT_EQ(mode(), "Stoped");
    }
}

// PLAY on a selected entry whose file is gone, and PLAYNEXT onto one: the reset stops the
// entry before; STOP then has nothing left sounding.
TEST_F(PlayerFixture, AMissingFileStopsTheSoundOfTheEntryBefore) {
    for (const char* way : {"PLAY", "PLAYNEXT"}) {
        SCOPED_TRACE(way);
        setEntries({"a.mp3", "missing.mp3", "c.mp3"});
        select(0);
        run("PLAY");
        if (QString(way) == "PLAY") select(1);
        else selection().clearSelection();
        device.take();
        run(way);
        EXPECT_EQ(device.take(), QStringList{"stop"});
        EXPECT_EQ(device.mode(), DeviceMode::Stopped);
        EXPECT_EQ(mode(), "Stoped");
        EXPECT_EQ(image(0), ImageOrdinary);
        run("STOP");
        EXPECT_NE(device.mode(), DeviceMode::Playing);
    }
}

// Intro mode without Continuous: the last entry's countdown ends the order and its sound.
TEST_F(PlayerFixture, TheLastIntroductionEndsTheOrderAndTheSound) {
    settings().Intro = true;
    settings().Loop = false;
    setEntries({"a.mp3", "b.mp3"});
    select(1);
    run("PLAY");
    emit IntroTimer.timeout();
    EXPECT_EQ(opened(), "b");
    EXPECT_EQ(device.mode(), DeviceMode::Stopped);
    EXPECT_EQ(mode(), "Stoped");
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(MPlayerTimer.enabled());
    EXPECT_EQ(image(1), ImageOrdinary);
}
