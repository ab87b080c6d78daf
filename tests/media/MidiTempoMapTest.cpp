// The tempo map of Standard MIDI Files written at test time: their lengths by every tempo
// change of every track, and the header reader that measures a MIDI file by it.
#include "media/MediaHeaders.h"
#include "media/MidiTempoMap.h"
#include "support/MidiTunes.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using MidiTunes::Change;

namespace {
// Two tempo events at one tick, in two tracks: the later track's holds.
MidiTunes::Tune SameTickInTwoTracks() {
    MidiTunes::Tune tune = MidiTunes::heldChord(1, 8, {{0, 1000000}}, false);
    tune.tracks[1].push_back({0, MidiTunes::tempo(250000)});
    return tune;
}

// Timed in SMPTE frames, 25 a second of 40 ticks: 1000 ticks a second, whatever its tempo says.
MidiTunes::Tune Smpte() {
    MidiTunes::Tune tune = MidiTunes::heldChord(0, 6.25, {{1, 2000000}});  // 3000 ticks at 480
    tune.division = -(25 << 8) + 40;
    return tune;
}

// Notes in running status between the tempo changes of one track.
MidiTunes::Tune RunningStatus() {
    MidiTunes::Tune tune = MidiTunes::heldChord(0, 4, {{2, 250000}});
    tune.tracks[0].push_back({480, QByteArray("\x90\x40\x50", 3)});
    tune.tracks[0].push_back({480, QByteArray("\x41\x50", 2)});  // running status: a second note on
    return tune;
}
}  // namespace

TEST(MidiTempoMap, LengthsFollowEveryTempoChange) {
    struct Case {
        const char* what;
        MidiTunes::Tune tune;
        int ms;
    };
    const Case cases[] = {
        {"format 0, three tempos in its track", MidiTunes::heldChord(0, 15, {{0, 250000}, {12, 600000}, {14, 1000000}}), 5200},
        {"format 1, the tempos in the first track", MidiTunes::heldChord(1, 10, {{0, 333333}, {8, 869565}}), 4406},
        {"format 1, the tempos in a later track", MidiTunes::heldChord(1, 14, {{4, 250000}, {12, 750000}}, true), 5500},
        {"no tempo: 120 beats a minute", MidiTunes::heldChord(1, 6, {}), 3000},
        {"a tempo mid-beat", MidiTunes::heldChord(0, 3, {{1.5, 1000000}}), 2250},
        {"two tempos at one tick", SameTickInTwoTracks(), 2000},
        {"SMPTE frames", Smpte(), 3000},
        {"running status", RunningStatus(), 1500},
    };
    const QString dir = TestEnv::makeTempDir("tempo");
    for (const Case& c : cases) {
        const QByteArray bytes = MidiTunes::bytesOf(c.tune);
        const std::optional<MidiTempoMap> map = ReadMidiTempoMap(bytes);
        ASSERT_TRUE(map) << c.what;
        EXPECT_EQ(map->lengthMs(), c.ms) << c.what;
        const QString path = dir + "/tune.mid";
        MidiTunes::write(path, bytes);
        EXPECT_EQ(HeaderLengthMs(path), c.ms) << c.what;
    }
}

// A seek goes to the tick of its time: ticks and times map onto each other across changes.
TEST(MidiTempoMap, TicksAndTimesMapBothWays) {
    const auto map = ReadMidiTempoMap(MidiTunes::bytesOf(MidiTunes::heldChord(1, 10, {{0, 250000}, {4, 1000000}})));
    ASSERT_TRUE(map);
    struct Point { long long tick; double ms; };
    for (const Point p : {Point{0, 0}, Point{960, 500}, Point{1920, 1000}, Point{2400, 2000}, Point{4800, 7000}}) {
        EXPECT_DOUBLE_EQ(map->msAt(p.tick), p.ms) << p.tick;
        EXPECT_EQ(map->tickAt(p.ms), p.tick) << p.ms;
    }
}

TEST(MidiTempoMap, DamagedOrOtherFilesTellNoLength) {
    const QByteArray whole = MidiTunes::bytesOf(MidiTunes::heldChord(0, 4, {{1, 250000}}));
    QByteArray longTrack = whole;
    longTrack[18] = char(0x7F);  // the track's length far past the end
    QByteArray cut = whole.left(whole.size() - 2);
    cut[21] = char(quint8(cut[21]) - 2);  // the track ends inside its end-of-track event
    QByteArray divisionZero = whole;
    divisionZero[12] = divisionZero[13] = 0;
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"no MIDI file", QByteArray("RIFF\0\0\0\0WAVE", 12)},
        {"header only", whole.left(14)},
        {"track cut in an event", cut},
        {"track longer than the file", longTrack},
        {"division 0", divisionZero},
    };
    const QString dir = TestEnv::makeTempDir("damaged");
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadMidiTempoMap(c.bytes)) << c.what;
        MidiTunes::write(dir + "/tune.mid", c.bytes);
        EXPECT_EQ(HeaderLengthMs(dir + "/tune.mid"), -1) << c.what;
    }
}
