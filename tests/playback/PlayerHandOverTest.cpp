// The next entry handed to the device ahead, on the player alone with a scripted device: the
// entry chosen in every mode is the one the ordinary step would start, the state after the
// hand-over's start equals the ordinary start's, edits between the hand-over and the start
// are followed, and where no hand-over applies the ordinary path stays.
#include "PlayerFixture.h"

#include <QFileInfo>

namespace {

// What the views show after a start.
struct Shown {
    std::vector<int> images;
    int playOrderIndex, playingItem, maximum;
    bool seekable, isPlaying;
    QString title, state, timeText, programTitle;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
    os << "poi " << s.playOrderIndex << " item " << s.playingItem << " max " << s.maximum << " "
       << s.title.toStdString() << " / " << s.state.toStdString() << " / " << s.programTitle.toStdString()
       << " images";
    for (int i : s.images) os << ' ' << i;
    return os;
}

struct ModeCase {
    const char* name;
    bool loop, reverse, shuffle;
};

// One player with its own scripted device and list, in a mode.
class PlayerRun : public PlayerFixture {
public:
    explicit PlayerRun(const ModeCase& c) {
        settings().Loop = c.loop;
        settings().Reverse = c.reverse;
        settings().Shuffle = c.shuffle;
        settings().ShowTitleInCaption = true;
        setEntries({"a.mp3", "b.wav", "c.mp3", "d.mp3"});
        device.lengths[path("c.mp3")] = 95000;
        player().random = SeededRandom(77);
        player().BuildPlayOrder(false);
    }
    void TestBody() override {}
    using PlayerFixture::device;
    using PlayerFixture::finishAndPoll;
    using PlayerFixture::mode;
    using PlayerFixture::opened;
    using PlayerFixture::player;
    using PlayerFixture::run;
    /// What the views show, with the run's own folder left out of the texts.
    Shown shown() {
        const auto plain = [this](QString text) { return text.replace(dir, "<dir>"); };
        Shown s{{}, player().playOrderIndex(), player().playingItem(), player().positionMaximum(),
                player().seekable(), player().isPlaying(), plain(player().titleText()), mode(),
                timeText(), plain(title.text())};
        for (int r = 0; r < model().count(); ++r) s.images.push_back(image(r));
        return s;
    }
    QString name(const QString& path) { return QFileInfo(path).completeBaseName(); }
};

class HandOverModes : public testing::TestWithParam<ModeCase> {};

}  // namespace

TEST_P(HandOverModes, TheEntryHandedIsTheOneTheStepStartsAndItsStartShowsTheSame) {
    const ModeCase& c = GetParam();
    constexpr int Starts = 5;  // one pass and, with Loop, the wrap

    // The ordinary way: each entry runs out and the poll starts the next.
    PlayerRun ordinary(c);
    ordinary.run("PLAY");
    std::vector<QString> order{ordinary.name(ordinary.device.fileName())};
    std::vector<Shown> states{ordinary.shown()};
    for (int i = 1; i < Starts; ++i) {
        ordinary.finishAndPoll();
        if (!ordinary.player().isPlaying()) break;
        order.push_back(ordinary.name(ordinary.device.fileName()));
        states.push_back(ordinary.shown());
    }
    ASSERT_EQ(order.size(), c.loop ? size_t(Starts) : size_t(4));

    // Handed over: the device plays on into the file it was handed.
    PlayerRun gapless(c);
    gapless.run("PLAY");
    EXPECT_EQ(gapless.shown(), states[0]);
    for (size_t i = 1; i < order.size(); ++i) {
        ASSERT_EQ(gapless.name(gapless.device.nextFile), order[i]) << "start " << i;
        gapless.device.takeNextFile();
        gapless.device.startHandedFile();
        EXPECT_EQ(gapless.shown(), states[i]) << "start " << i;
    }
    EXPECT_EQ(gapless.opened(), order[0]);  // only the first start opened a file
    if (!c.loop) {
        EXPECT_EQ(gapless.device.nextFile, "");  // the end of the order: nothing to play on with
        gapless.device.endStream();              // heard from the device, no poll
        EXPECT_EQ(gapless.mode(), "Stoped");
        EXPECT_FALSE(gapless.player().isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HandOverModes,
    testing::Values(ModeCase{"InOrder", false, false, false}, ModeCase{"InOrderLoop", true, false, false},
                    ModeCase{"Reverse", false, true, false}, ModeCase{"ReverseLoop", true, true, false},
                    ModeCase{"Shuffle", false, false, true}, ModeCase{"ShuffleLoopReverse", true, true, true}),
    [](const testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.name); });

TEST_F(PlayerFixture, NothingIsHandedWhereTheNextEntryMustStartTheOrdinaryWay) {
    settings().Loop = false;
    setEntries({"a.mp3", "b.mp3", "Track02.cda", "c.avi", "missing.mp3", "d.mp3"});
    device.cdTracks[2] = {60000, 200000};
    run("PLAY");
    EXPECT_EQ(device.nextFile, path("b.mp3"));
    run("INTRO");  // the countdown ends an entry early: no hand-over
    EXPECT_EQ(device.nextFile, "");
    run("INTRO");
    EXPECT_EQ(device.nextFile, path("b.mp3"));
    finishAndPoll();  // b: the next is a CD track
    EXPECT_EQ(device.nextFile, "");
    finishAndPoll();  // the CD track: the next is a video
    EXPECT_EQ(device.nextFile, "");
    device.videoFiles << path("c.avi");
    finishAndPoll();  // the video: the next is missing (the step stops there)
    EXPECT_EQ(opened(), "a b cdaudio c");
    EXPECT_EQ(device.nextFile, "");
    run("PAUSE");  // paused, the hand-over stays as it was
    run("STOP");   // the device is closed: nothing handed can follow
    EXPECT_EQ(device.nextFile, "");
}

TEST_F(PlayerFixture, AnEditAfterTheHandOverStartsTheEntryTheOrderPlaysNowTheOrdinaryWay) {
    settings().Loop = false;
    setEntries({"a.mp3", "b.mp3", "c.mp3"});
    run("PLAY");
    device.takeNextFile();  // the device took b
    // x comes between a and b: the order plays x next
    std::vector<PlayListEntry> entries = model().entries();
    entries.insert(entries.begin() + 1, entry("x.mp3"));
    model().setEntries(entries);
    device.take();
    device.startHandedFile();
    EXPECT_EQ(opened(), "x");
    EXPECT_EQ(player().playingItem(), 1);
    EXPECT_EQ(player().playOrderIndex(), 1);
    EXPECT_EQ(image(1), ImagePlaying);
    EXPECT_EQ(image(0), ImageOrdinary);
    EXPECT_EQ(player().titleText(), "x");
    EXPECT_EQ(device.nextFile, path("b.mp3"));  // and hands b over again
}

TEST_F(PlayerFixture, TheHandedEntryDeletedBeforeOrAfterTheHandOverIsPassedOver) {
    settings().Loop = false;
    setEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    run("PLAY");
    device.take();
    // before the device took it: the next is handed instead
    std::vector<PlayListEntry> entries = model().entries();
    entries.erase(entries.begin() + 1);
    model().setEntries(entries);  // a c d
    EXPECT_EQ(device.nextFile, path("c.mp3"));
    // after: c is gone when its stream starts, and d is the next now
    device.takeNextFile();
    entries = model().entries();
    entries.erase(entries.begin() + 1);
    model().setEntries(entries);  // a d
    device.startHandedFile();
    EXPECT_EQ(opened(), "d");
    EXPECT_EQ(player().playingItem(), 1);
    EXPECT_EQ(image(1), ImagePlaying);
    EXPECT_EQ(player().playOrderIndex(), 1);
}

TEST_F(PlayerFixture, LoopSwitchedOffAfterTheHandOverOfTheWrapEndsTheOrderAtTheStart) {
    settings().Loop = true;
    setEntries({"a.mp3", "b.mp3"});
    select(1);
    run("PLAY");
    EXPECT_EQ(device.nextFile, path("a.mp3"));  // the wrap
    device.takeNextFile();
    run("LOOP");
    device.take();
    device.startHandedFile();  // a began, but without Loop the order ran out at b
    EXPECT_EQ(mode(), "Stoped");
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(image(0), ImageOrdinary);
    EXPECT_EQ(image(1), ImageOrdinary);
    EXPECT_TRUE(device.take().contains("stop"));  // nothing sounds on unasked
}

TEST_F(PlayerFixture, TheEndHeardFromTheDeviceStartsTheNextEntryWithoutAPoll) {
    settings().Loop = false;
    setEntries({"a.mp3", "b.mp3"});
    run("PLAY");
    device.endStream();  // the device ended without playing on (nothing had been taken)
    EXPECT_EQ(opened(), "a b");
    EXPECT_EQ(image(1), ImagePlaying);
    run("PAUSE");
    emit device.ended();  // a late notice while paused changes nothing
    EXPECT_EQ(mode(), "Paused");
    EXPECT_EQ(opened(), "");
}

namespace {

// A player playing on with a scripted device, in order or in shuffle, for the edits below.
class EditRun : public PlayerFixture {
public:
    explicit EditRun(bool shuffle) {
        settings().Loop = false;
        settings().Shuffle = shuffle;
        QStringList names;
        for (int i = 0; i < 12; ++i) names << QStringLiteral("e%1.mp3").arg(i);
        setEntries(names);
        player().random = SeededRandom(5);
        player().BuildPlayOrder(false);
        run("PLAY");
    }
    void TestBody() override {}
    using PlayerFixture::device;
    using PlayerFixture::entry;
    using PlayerFixture::finishAndPoll;
    using PlayerFixture::model;
    using PlayerFixture::opened;
    using PlayerFixture::player;
    using PlayerFixture::run;
    int handedRow() {
        for (int r = 0; r < model().count(); ++r)
            if (model().entry(r).Path == device.nextFile) return r;
        return -1;
    }
    /// Every length filled in as the background measurement does: a change per batch of rows.
    void fillLengths(int batch) {
        for (int from = 0; from < model().count(); from += batch) {
            std::vector<PlayListModel::MeasuredLength> lengths;
            for (int r = from; r < std::min(model().count(), from + batch); ++r)
                lengths.push_back({model().entry(r).Key, r, 60000 + r});
            model().setLengths(lengths);
        }
    }
    QString name(const QString& path) { return QFileInfo(path).completeBaseName(); }
};

}  // namespace

TEST(HandOverChoice, LengthsMarksAndOtherEntriesLearnedWhilePlayingDoNotDecideItAgain) {
    for (const bool shuffle : {false, true}) {
        SCOPED_TRACE(shuffle ? "shuffle" : "in order");
        EditRun p(shuffle);
        const QString handed = p.device.nextFile;
        const int next = p.handedRow();
        ASSERT_GE(next, 0);
        const int decisions = p.player().handOverChoice().decisions();
        p.fillLengths(3);
        const int other = next == 0 ? 1 : 0;
        p.model().setImage(other, ImagePaused);
        p.model().setDescription(next, "renamed");
        p.model().setPath(other, p.entry("elsewhere.mp3").Path);
        EXPECT_EQ(p.player().handOverChoice().decisions(), decisions);
        EXPECT_EQ(p.device.nextFile, handed);
        // A new path of the next entry is a new file to hand.
        const QString moved = p.entry("moved.mp3").Path;
        p.model().setPath(next, moved);
        EXPECT_EQ(p.device.nextFile, moved);
        p.device.takeNextFile();
        p.device.startHandedFile();
        EXPECT_EQ(p.player().playingItem(), next);
        EXPECT_EQ(p.player().playingPath(), moved);
    }
}

namespace {

struct EditCase {
    const char* name;
    bool shuffle;
    std::function<void(EditRun&)> edit;
};

std::vector<PlayListEntry> WithoutRow(const std::vector<PlayListEntry>& entries, int row) {
    std::vector<PlayListEntry> out = entries;
    out.erase(out.begin() + row);
    return out;
}

void InsertAt(EditRun& p, int at) {
    p.model().insertEntries(at, {p.entry("x.mp3"), p.entry("y.mp3")});
    p.player().EntriesInserted(at, 2);
}

void ReverseAfterTwoSteps(EditRun& p) {
    p.run("PLAYNEXT");
    p.run("PLAYNEXT");
    p.run("REVERSE");  // the order goes back up to the entry before
}

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

const EditCase EditCases[] = {
    {"InsertAfterThePlayingEntry", false, [](EditRun& p) { InsertAt(p, p.player().playingItem() + 1); }},
    {"InsertBeforeThePlayingEntry", false, [](EditRun& p) { InsertAt(p, 0); }},
    {"InsertInShuffle", true, [](EditRun& p) { InsertAt(p, p.handedRow()); }},
    {"AppendInShuffle", true, [](EditRun& p) { p.model().appendEntries({p.entry("x.mp3")}); }},
    {"RemoveTheHandedEntry", false, [](EditRun& p) { p.model().setEntries(WithoutRow(p.model().entries(), p.handedRow())); }},
    {"RemoveTheHandedEntryInShuffle", true,
     [](EditRun& p) { p.model().setEntries(WithoutRow(p.model().entries(), p.handedRow())); }},
    {"ReverseTheRows", false,
     [](EditRun& p) {
         std::vector<PlayListEntry> e = p.model().entries();
         std::reverse(e.begin(), e.end());
         p.model().setEntries(e);
     }},
    {"MoveTheHandedEntryLastInShuffle", true,
     [](EditRun& p) {
         std::vector<PlayListEntry> e = p.model().entries();
         const int row = p.handedRow();
         std::rotate(e.begin() + row, e.begin() + row + 1, e.end());
         p.model().setEntries(e);
     }},
    {"ReverseMode", false, [](EditRun& p) { ReverseAfterTwoSteps(p); }},
    {"ReverseModeInShuffle", true, [](EditRun& p) { ReverseAfterTwoSteps(p); }},
    {"ShuffleSwitchedOn", false, [](EditRun& p) { p.run("SHUFFLE"); }},
    {"ShuffleSwitchedOff", true, [](EditRun& p) { p.run("SHUFFLE"); }},
    {"LoopOnAtTheLastEntry", false,
     [](EditRun& p) {
         p.model().setEntries(WithoutRow(p.model().entries(), p.handedRow()));
         p.run("PLAYNEXT");
         p.run("LOOP");  // at the end: the wrap
     }},
    {"RenameTheHandedEntry", true, [](EditRun& p) { p.model().setPath(p.handedRow(), p.entry("z.mp3").Path); }},
};

class HandOverAfterEdits : public testing::TestWithParam<EditCase> {};

}  // namespace

TEST_P(HandOverAfterEdits, TheFileHandedIsTheOneTheOrdinaryStepStartsAndLengthsDoNotChangeIt) {
    EditRun p(GetParam().shuffle);
    ASSERT_FALSE(p.device.nextFile.isEmpty());
    GetParam().edit(p);
    const QString handed = p.device.nextFile;
    ASSERT_FALSE(handed.isEmpty());
    p.fillLengths(4);
    EXPECT_EQ(p.device.nextFile, handed);
    p.opened();  // forget the opens so far
    p.finishAndPoll();  // the ordinary way: the poll finds the end and the step starts the next
    EXPECT_EQ(p.opened(), p.name(handed));
}

INSTANTIATE_TEST_SUITE_P(Edits, HandOverAfterEdits, testing::ValuesIn(EditCases),
                         [](const testing::TestParamInfo<EditCase>& i) { return std::string(i.param.name); });
