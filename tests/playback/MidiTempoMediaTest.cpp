// MIDI files whose tempo changes, generated at test time, played through the real main window
// and the real GStreamer device into a private PulseAudio server's null sink, recorded from its
// monitor: each lasts as long as its tempo map says, is measured so, and a seek lands on the
// tick of its time. GStreamer's midiparse, which times a whole file by one tempo, played them
// too slow and measured them too long, and told two GStreamer-CRITICAL lines at each play.
#include "frame/MainWindow.h"
#include "widgets/ClickLabel.h"
#include "media/GstPlayerDevice.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/MidiTunes.h"
#include "support/PulseServer.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <glib.h>

using MidiTunes::Change;

namespace {
// GStreamer's critical warnings while a test runs, to be counted.
class CriticalLog {
public:
    CriticalLog() {
        id_ = g_log_set_handler("GStreamer", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                &CriticalLog::handle, this);
    }
    ~CriticalLog() { g_log_remove_handler("GStreamer", id_); }
    QStringList lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    static void handle(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
        auto* log = static_cast<CriticalLog*>(self);
        std::lock_guard lock(log->mutex_);
        log->lines_ << QString::fromUtf8(message);
    }
    guint id_ = 0;
    std::mutex mutex_;
    QStringList lines_;
};

class MidiTempoPlay : public testing::Test {
protected:
    MidiTempoPlay() {
        harness_.settings().Loop = harness_.settings().Shuffle = harness_.settings().Reverse = false;
        harness_.settings().Intro = false;
    }
    MainWindow& form() { return harness_.form(); }
    PlayListModel& model() { return harness_.currentPlayList()->model(); }
    QString mode() { return harness_.ui().stMode->text(); }
    bool anyStreamPlaying() { return pulse.sinkInputs().contains("Corked: no"); }
    void setFile(const QString& path) {
        PlayListEntry e;
        e.Description = QStringLiteral("tune");
        e.Path = path;
        model().loadEntries({e});  // as read from its file
    }
    /// What the sink's monitor heard until the player stopped, after `start` ran.
    QByteArray recordUntilStopped(const std::function<void()>& start) {
        pulse.startRecording();
        start();
        EXPECT_TRUE(harness_.dialogs.messages().isEmpty()) << harness_.dialogs.messages().join('\n').toStdString();
        EXPECT_TRUE(waitUntil([&] { return mode() == "Stoped"; }, 60000));
        waitUntil([&] { return !anyStreamPlaying(); }, 10000);
        QTest::qWait(300);
        return pulse.stopRecording();
    }

    PulseServer pulse;
    CriticalLog log;
    QString dir = TestEnv::makeTempDir("midi-tempo");
    GstPlayerDevice device_{[this] {
        GstPlayerDevice::Options o;
        o.audioSink = pulse.sinkDescription();
        return o;
    }()};
    MainWindowHarness harness_{&device_};
};
}  // namespace

namespace {
struct TempoCase {
    const char* name;
    int format;
    double beats;
    std::vector<Change> changes;
    bool inLaterTrack;
};

void PrintTo(const TempoCase& c, std::ostream* os) { *os << c.name; }

class MidiTempoTunes : public MidiTempoPlay, public testing::WithParamInterface<TempoCase> {};
}  // namespace

TEST_P(MidiTempoTunes, SoundAndMeasureAsLongAsTheirTempoMap) {
    const TempoCase& c = GetParam();
    const double expected = MidiTunes::lengthMs(c.beats, c.changes);
    MidiTunes::write(dir + "/tune.mid", MidiTunes::bytesOf(MidiTunes::heldChord(c.format, c.beats, c.changes, c.inLaterTrack)));
    setFile(dir + "/tune.mid");
    int lengthWhilePlaying = 0;
    const QByteArray heard = recordUntilStopped([&] {
        harness_.actions().run("PLAY");
        lengthWhilePlaying = harness_.player()->trackLength();
    });
    EXPECT_NEAR(lengthWhilePlaying, expected, 500);
    EXPECT_NEAR(model().entry(0).LengthMs, expected, 500);
    EXPECT_NEAR(SoundSpanMs(heard), expected, 500);
    EXPECT_EQ(log.lines(), QStringList());
}

// Each ends slower than it goes on average, so one tempo for the whole file is far off.
INSTANTIATE_TEST_SUITE_P(
    MidiFiles, MidiTempoTunes,
    testing::Values(TempoCase{"Format0ThreeTempos", 0, 15, {{0, 250000}, {12, 600000}, {14, 1000000}}, false},
                    TempoCase{"Format1TemposInTheFirstTrack", 1, 10, {{0, 333333}, {8, 869565}}, false},
                    TempoCase{"Format1TemposInTheChordsTrack", 1, 14, {{4, 250000}, {12, 750000}}, true}),
    [](const testing::TestParamInfo<TempoCase>& info) { return std::string(info.param.name); });

// A seek into the slow last beats plays from the tick of that time to the end: what is left.
// (A note struck before the place of a seek is not heard after it: the chord is struck anew.)
TEST_F(MidiTempoPlay, ASeekPlaysOnFromTheTickOfItsTime) {
    const std::vector<Change> changes = {{0, 250000}, {8, 1000000}};  // 2 s fast, then 2 s slow
    MidiTunes::write(dir + "/tune.mid", MidiTunes::bytesOf(MidiTunes::heldChord(1, 10, changes, false, 0.25)));
    setFile(dir + "/tune.mid");
    const QByteArray heard = recordUntilStopped([&] {
        harness_.actions().run("PLAY");
        ASSERT_NEAR(harness_.player()->trackLength(), 4000, 50);
        harness_.player()->SliderMouseDown(2500);
        harness_.player()->SliderMouseUp(2500);
    });
    EXPECT_NEAR(SoundSpanMs(heard), 1500, 300);
    EXPECT_NEAR(model().entry(0).LengthMs, 4000, 50);
    EXPECT_EQ(log.lines(), QStringList());
}

// A tune's stream comes from its own source: handed over without a gap, playbin would play it
// through midiparse, at one tempo. So no hand-over goes to a tune or from one: the entry before
// ends, and the next starts the ordinary way.
TEST(MidiDevice, NoTuneIsHandedOverNorHandsOver) {
    const QString dir = TestEnv::makeTempDir("midi-hand-over");
    MediaFixtures::write(MediaFixtures::Kind::Wav, dir + "/first.wav", 0.5);
    MidiTunes::write(dir + "/tune.mid", MidiTunes::bytesOf(MidiTunes::heldChord(1, 10, {{0, 250000}, {8, 1000000}})));
    GstPlayerDevice::Options options;
    options.audioSink = "fakesink sync=true";
    GstPlayerDevice device(options);
    int handed = 0, ended = 0;
    QObject::connect(&device, &PlayerDevice::nextStarted, [&] { ++handed; });
    QObject::connect(&device, &PlayerDevice::ended, [&] { ++ended; });
    struct Case { const char* from; const char* to; int seekTo; };
    for (const Case c : {Case{"first.wav", "tune.mid", 0}, Case{"tune.mid", "first.wav", 3700}}) {
        SCOPED_TRACE(c.from);
        handed = ended = 0;
        device.setFileName(dir + "/" + c.from);
        device.open();
        device.setNextFile(dir + "/" + c.to);
        if (c.seekTo > 0) device.seek(c.seekTo);
        device.play();
        ASSERT_TRUE(waitUntil([&] { return ended > 0 || handed > 0; }, 20000));
        QTest::qWait(100);
        EXPECT_EQ(handed, 0);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(device.fileName().toStdString(), (dir + "/" + c.from).toStdString());
    }
}

// A tune of no length (its tracks end where they start) opens as 0 ms long and ends at once.
TEST(MidiDevice, ATuneOfNoLengthOpensAndEnds) {
    const QString dir = TestEnv::makeTempDir("midi-empty");
    MidiTunes::write(dir + "/empty.mid", MidiTunes::bytesOf(MidiTunes::heldChord(1, 0, {{0, 400000}})));
    GstPlayerDevice::Options options;
    options.audioSink = "fakesink sync=true";
    GstPlayerDevice device(options);
    int ended = 0;
    QObject::connect(&device, &PlayerDevice::ended, [&] { ++ended; });
    device.setFileName(dir + "/empty.mid");
    device.open();
    EXPECT_EQ(device.length(), 0);
    device.play();
    EXPECT_TRUE(waitUntil([&] { return ended == 1; }, 10000));
    EXPECT_EQ(device.mode(), DeviceMode::Stopped);
}
