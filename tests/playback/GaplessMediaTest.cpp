// Continuous play through the real main window and the real GStreamer device into a private
// PulseAudio server's null sink, recorded from its monitor: one entry follows the other
// without a silence, and a stopped player leaves no stream playing on the server.
#include "frame/MainWindow.h"
#include "widgets/ClickLabel.h"
#include "media/GstPlayerDevice.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/PulseServer.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>

#include <cstdlib>
#include <optional>

namespace {

// The sample bytes of a PCM wave file and its format chunk.
struct Wave {
    QByteArray format, data;
};

Wave ReadWave(const QString& path) {
    const QByteArray bytes = TestEnv::readFile(path);
    Wave w;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const auto size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        if (id == "fmt ") w.format = bytes.mid(at + 8, size);
        if (id == "data") w.data = bytes.mid(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return w;
}

void WriteWave(const QString& path, const Wave& w) {
    const auto chunk = [](const char* id, const QByteArray& body) {
        QByteArray c(id, 4);
        quint32 size = qToLittleEndian(quint32(body.size()));
        c.append(reinterpret_cast<const char*>(&size), 4);
        return c + body;
    };
    const QByteArray body = QByteArray("WAVE") + chunk("fmt ", w.format) + chunk("data", w.data);
    TestEnv::writeFile(path, chunk("RIFF", body));
}

// Cuts one continuous tone of `seconds` into two wave files at a frame in its middle.
void WriteToneHalves(const QString& first, const QString& second, double seconds) {
    const QString whole = QFileInfo(first).absolutePath() + "/whole.wav";
    MediaFixtures::write(MediaFixtures::Kind::Wav, whole, seconds);
    const Wave w = ReadWave(whole);
    const qsizetype cut = (w.data.size() / 2) / 4 * 4;  // whole stereo 16-bit frames
    WriteWave(first, {w.format, w.data.left(cut)});
    WriteWave(second, {w.format, w.data.mid(cut)});
}

// LAME writes its header (Xing frame with encoder delay and padding) by default.
void EncodeMp3(const QString& wav, const QString& mp3) {
    QProcess lame;
    lame.start("lame", {"--quiet", "-b", "128", wav, mp3});
    ASSERT_TRUE(lame.waitForFinished(60000)) << "lame did not finish";
    ASSERT_EQ(lame.exitCode(), 0) << lame.readAllStandardError().toStdString();
}

void RunGst(const QString& description) {
    QProcess gst;
    gst.start("gst-launch-1.0", QStringList{"-q"} + QProcess::splitCommand(description));
    ASSERT_TRUE(gst.waitForFinished(60000)) << "gst-launch-1.0 did not finish";
    ASSERT_EQ(gst.exitCode(), 0) << gst.readAllStandardError().toStdString();
}

// The sound of a file as GStreamer's decoder gives it, 44.1 kHz stereo S16LE, nothing cut.
QByteArray DecodedSamples(const QString& path) {
    const QString raw = path + ".raw";
    RunGst(QStringLiteral("filesrc location=%1 ! decodebin ! audioconvert ! "
                          "audio/x-raw,format=S16LE,channels=2,rate=44100 ! filesink location=%2")
               .arg(path, raw));
    return TestEnv::readFile(raw);
}

// Where in `decoded` the recording `original` begins: the frame offset (below 4096) at which
// its first 2048 frames, after 256 frames of silence, are nearest to the decoded sound. The
// silence ahead tells the start apart from the tone's later periods.
qsizetype PrimingFrames(const QByteArray& decoded, const QByteArray& original) {
    const auto* d = reinterpret_cast<const std::int16_t*>(decoded.constData());
    const auto* o = reinterpret_cast<const std::int16_t*>(original.constData());
    constexpr qsizetype Silence = 256, Compared = 2048, Furthest = 4096;
    if (decoded.size() / 4 < Furthest + Compared || original.size() / 4 < Compared) return -1;
    qsizetype best = -1;
    double bestDistance = 0;
    for (qsizetype offset = Silence; offset < Furthest; ++offset) {
        double distance = 0;
        for (qsizetype i = -Silence * 2; i < Compared * 2; ++i)
            distance += std::abs(d[offset * 2 + i] - (i < 0 ? 0 : o[i]));
        if (best < 0 || distance < bestDistance) best = offset, bestDistance = distance;
    }
    return best;
}

// Encodes a wave file with GStreamer's AAC encoder into MP4 and, with `withGapInfo`, writes
// the encoder's true delay and padding into it as iTunes does (iTunSMPB). The delay is found
// by decoding the file and finding the recording in it; the encoder ends on whole frames of
// 1024 samples, the padding fills the last.
void EncodeM4a(const QString& wav, const QString& m4a, bool withGapInfo) {
    RunGst(QStringLiteral("filesrc location=%1 ! wavparse ! audioconvert ! avenc_aac ! mp4mux ! "
                          "filesink location=%2").arg(wav, m4a));
    if (!withGapInfo) return;
    const QByteArray original = ReadWave(wav).data;
    const qsizetype samples = original.size() / 4;
    const qsizetype delay = PrimingFrames(DecodedSamples(m4a), original);
    ASSERT_GE(delay, 0);
    const qsizetype padding = (delay + samples + 1023) / 1024 * 1024 - delay - samples;
    const QString text = QString::asprintf(" 00000000 %08X %08X %016llX 00000000 00000000 00000000 "
                                           "00000000 00000000 00000000 00000000 00000000",
                                           unsigned(delay), unsigned(padding), qulonglong(samples));
    TagLib::MP4::File file(QFile::encodeName(m4a).constData());
    ASSERT_TRUE(file.isValid());
    file.tag()->setItem("----:com.apple.iTunes:iTunSMPB", TagLib::StringList(TagLib::String(text.toStdString())));
    ASSERT_TRUE(file.save());
}

// Two seconds of the tone in a kind of file and a sample format a mixed folder holds, as its
// decoder gives it: S24_32 from FLAC, F32 from a float wave file, S16 mono at 22.05 kHz, S16 at
// 48 kHz from Opus, F32 at 32 kHz from Vorbis. `caps` are the tone's, `encoder` makes the file.
// Two seconds, because playbin asks for the next file about a second before the playing one
// ends, and the next must have been handed by then.
struct MixedKind {
    const char* file;
    const char* caps;
    const char* encoder;
};

void WriteMixedKind(const QString& dir, const MixedKind& kind) {
    const QString caps = QString::fromUtf8(kind.caps);
    const int rate = QRegularExpression("rate=(\\d+)").match(caps).captured(1).toInt();
    RunGst(QStringLiteral("audiotestsrc num-buffers=20 samplesperbuffer=%1 freq=523 volume=0.3 ! "
                          "audio/x-raw,%2 ! audioconvert ! %3 ! filesink location=%4/%5")
               .arg(rate / 10).arg(caps, QString::fromUtf8(kind.encoder), dir, QString::fromUtf8(kind.file)));
}

// The largest step between adjacent samples of one channel in frames [from, to).
int LargestStep(const QByteArray& samples, qsizetype from, qsizetype to) {
    const auto* s = reinterpret_cast<const std::int16_t*>(samples.constData());
    int largest = 0;
    to = qMin(to, samples.size() / 4);
    for (qsizetype f = qMax<qsizetype>(from, 1); f < to; ++f)
        for (int c = 0; c < 2; ++c) largest = qMax(largest, std::abs(s[f * 2 + c] - s[(f - 1) * 2 + c]));
    return largest;
}

// The first and the last frame louder than the silence threshold.
std::pair<qsizetype, qsizetype> SoundingFrames(const QByteArray& samples) {
    const auto* s = reinterpret_cast<const std::int16_t*>(samples.constData());
    const qsizetype frames = samples.size() / 4;
    qsizetype first = 0, last = frames - 1;
    while (first < frames && std::abs(s[first * 2]) <= 300 && std::abs(s[first * 2 + 1]) <= 300) ++first;
    while (last > first && std::abs(s[last * 2]) <= 300 && std::abs(s[last * 2 + 1]) <= 300) --last;
    return {first, last};
}

class GaplessPlay : public testing::Test {
protected:
    GaplessPlay() {
        harness_.settings().Loop = harness_.settings().Shuffle = harness_.settings().Reverse = false;
        harness_.settings().Intro = false;
        QObject::connect(&model(), &QAbstractItemModel::dataChanged, [this](const QModelIndex& from, const QModelIndex&) {
            if (model().entry(from.row()).Image == ImagePlaying && (started.empty() || started.back() != from.row()))
                started.push_back(from.row());
        });
    }
    MainWindow& form() { return harness_.form(); }
    PlayListModel& model() { return harness_.currentPlayList()->model(); }
    QString mode() { return harness_.ui().stMode->text(); }
    void setFiles(const QStringList& paths) {
        std::vector<PlayListEntry> entries;
        for (const QString& path : paths) {
            PlayListEntry e;
            e.Description = QFileInfo(path).completeBaseName();
            e.Path = path;
            entries.push_back(e);
        }
        model().setEntries(entries);
    }
    bool anyStreamPlaying() { return pulse.sinkInputs().contains("Corked: no"); }
    /// Plays the list from its start to "Stoped" and returns what the sink's monitor heard.
    QByteArray recordWholeList() {
        pulse.startRecording();
        harness_.actions().run("PLAY");
        EXPECT_TRUE(harness_.dialogs.messages().isEmpty());
        EXPECT_TRUE(waitUntil([&] { return mode() == "Stoped"; }, 60000));
        // What the server still had in its buffers reaches the recorder too.
        waitUntil([&] { return !anyStreamPlaying(); }, 10000);
        QTest::qWait(300);
        return pulse.stopRecording();
    }

    PulseServer pulse;
    std::vector<int> started;  // the rows in the order they were marked as playing
    QString dir = TestEnv::makeTempDir("gapless");

    GstPlayerDevice device_{[this] {
        GstPlayerDevice::Options o;
        o.audioSink = pulse.sinkDescription();
        return o;
    }()};
    MainWindowHarness harness_{&device_};
};

}  // namespace

TEST_F(GaplessPlay, TwoWaveTonesFollowEachOtherWithoutASilence) {
    MediaFixtures::write(MediaFixtures::Kind::Wav, dir + "/one.wav", 1.5);
    MediaFixtures::write(MediaFixtures::Kind::Wav, dir + "/two.wav", 1.0);
    setFiles({dir + "/one.wav", dir + "/two.wav"});
    const QByteArray heard = recordWholeList();
    EXPECT_LT(LongestSilenceMs(heard), 30.0);
    EXPECT_NEAR(SoundSpanMs(heard), 2500, 60);  // both whole: nothing cut, nothing twice
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
    EXPECT_EQ(harness_.player()->playOrderIndex(), 1);
    EXPECT_NEAR(model().entry(0).LengthMs, 1500, 30);
    EXPECT_NEAR(model().entry(1).LengthMs, 1000, 30);  // the new stream's, learned at its start
    EXPECT_EQ(model().entry(1).Image, ImageOrdinary);
}

TEST_F(GaplessPlay, TwoMp3HalvesOfOneToneJoinWithoutASilence) {
    WriteToneHalves(dir + "/a.wav", dir + "/b.wav", 3.0);
    EncodeMp3(dir + "/a.wav", dir + "/a.mp3");
    EncodeMp3(dir + "/b.wav", dir + "/b.mp3");
    setFiles({dir + "/a.mp3", dir + "/b.mp3"});
    const QByteArray heard = recordWholeList();
    // The encoder's delay and padding, trimmed by the LAME header, would be heard as a hole.
    EXPECT_LT(LongestSilenceMs(heard), 30.0);
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
}

// A folder of mixed kinds changes the decoded format at nearly every entry: the sound output
// keeps one format, so each change is as seamless as between two files of one kind, and the
// time runs on through it (a sink that renegotiates stops its clock for as long as it takes).
TEST_F(GaplessPlay, EntriesOfAlternatingKindsAndSampleFormatsFollowWithoutASilence) {
    const MixedKind kinds[] = {
        {"flac24.flac", "format=S24LE,rate=44100,channels=2", "flacenc"},
        {"float48k.wav", "format=F32LE,rate=48000,channels=2", "wavenc"},
        {"mono22k.wav", "format=S16LE,rate=22050,channels=1", "wavenc"},
        {"opus.opus", "format=S16LE,rate=48000,channels=2", "opusenc ! oggmux"},
        {"vorbis32k.ogg", "format=F32LE,rate=32000,channels=2", "vorbisenc ! oggmux"},
        {"again.flac", "format=S24LE,rate=44100,channels=2", "flacenc"},
    };
    QStringList files;
    for (const MixedKind& kind : kinds) {
        ASSERT_NO_FATAL_FAILURE(WriteMixedKind(dir, kind));
        files << dir + "/" + kind.file;
    }
    // LAME's header carries its delay and padding, which the MP3 decoder cuts.
    MediaFixtures::write(MediaFixtures::Kind::Wav, dir + "/tone.wav", 2.0);
    ASSERT_NO_FATAL_FAILURE(EncodeMp3(dir + "/tone.wav", dir + "/tone.mp3"));
    files.insert(3, dir + "/tone.mp3");
    setFiles(files);
    const QByteArray heard = recordWholeList();
    EXPECT_LT(LongestSilenceMs(heard), 30.0);
    EXPECT_NEAR(SoundSpanMs(heard), 14000, 60);
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(GaplessPlay, NoStreamPlaysOnWhilePausedAfterStopOrAtTheEndOfTheOrder) {
    MediaFixtures::write(MediaFixtures::Kind::Wav, dir + "/tone.wav", 2.0);
    MediaFixtures::write(MediaFixtures::Kind::Wav, dir + "/short.wav", 0.5);
    setFiles({dir + "/tone.wav", dir + "/short.wav"});
    harness_.actions().run("PLAY");
    ASSERT_TRUE(waitUntil([&] { return anyStreamPlaying(); }, 20000)) << pulse.sinkInputs().toStdString();
    harness_.actions().run("PAUSE");
    EXPECT_TRUE(waitUntil([&] { return !anyStreamPlaying(); }, 10000)) << pulse.sinkInputs().toStdString();
    harness_.actions().run("PAUSE");
    EXPECT_TRUE(waitUntil([&] { return anyStreamPlaying(); }, 10000));
    harness_.actions().run("STOP");
    EXPECT_EQ(mode(), "Stoped");
    EXPECT_TRUE(waitUntil([&] { return !anyStreamPlaying(); }, 10000)) << pulse.sinkInputs().toStdString();

    // PLAY after STOP goes on with the next entry, to the end of the order (Loop off).
    harness_.actions().run("PLAY");
    ASSERT_TRUE(waitUntil([&] { return anyStreamPlaying(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return mode() == "Stoped"; }, 30000));
    EXPECT_TRUE(waitUntil([&] { return !anyStreamPlaying(); }, 10000)) << pulse.sinkInputs().toStdString();
    EXPECT_TRUE(harness_.dialogs.messages().isEmpty());
}

// GStreamer's demuxer plays the AAC encoder's priming and padding of an MP4 file: the player
// cuts them by the file's iTunSMPB item, so the two halves of one tone join as one.
TEST_F(GaplessPlay, TwoAacHalvesOfOneToneJoinWithoutASilenceOrAClick) {
    WriteToneHalves(dir + "/a.wav", dir + "/b.wav", 3.0);
    EncodeM4a(dir + "/a.wav", dir + "/a.m4a", true);
    EncodeM4a(dir + "/b.wav", dir + "/b.m4a", true);
    setFiles({dir + "/a.m4a", dir + "/b.m4a"});
    const QByteArray heard = recordWholeList();
    // Uncut, the second half's priming (1024 samples) is heard as a silence of over 20 ms
    // (its last samples carry the tone's start).
    EXPECT_LT(LongestSilenceMs(heard), 10.0);
    // A join that repeats or loses samples breaks the tone's wave: a step between samples far
    // larger than the tone takes anywhere else (here, in its first 200 ms); k samples lost
    // step by about k times that. The encoder's own ringing at the halves' edges, each
    // encoded alone, stays below twice it.
    const auto [first, last] = SoundingFrames(heard);
    const int toneStep = LargestStep(heard, first + 441, first + 441 * 20);
    EXPECT_GT(toneStep, 300);
    EXPECT_LT(LargestStep(heard, first + 441, last - 441), toneStep * 3);
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
    // The lengths are the recordings' own, without priming or padding.
    EXPECT_NEAR(model().entry(0).LengthMs, 1500, 2);
    EXPECT_NEAR(model().entry(1).LengthMs, 1500, 2);
}

// A file without the item plays as decoded, nothing cut: the priming is heard between them.
TEST_F(GaplessPlay, AacWithoutGapInfoPlaysAsDecoded) {
    WriteToneHalves(dir + "/a.wav", dir + "/b.wav", 3.0);
    EncodeM4a(dir + "/a.wav", dir + "/a.m4a", false);
    EncodeM4a(dir + "/b.wav", dir + "/b.m4a", false);
    setFiles({dir + "/a.m4a", dir + "/b.m4a"});
    const QByteArray heard = recordWholeList();
    EXPECT_GT(LongestSilenceMs(heard), 15.0);
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
}

// The file after the playing one fails once it has been handed over: undecodable, or gone
// since. The playing entry is heard to its end (playbin holds its last second back for the
// next file), then the next one's failure is shown, naming it, and the player stops there.
struct FailedNextCase {
    const char* name;
    bool removedAfterHandOver;  // else a file of text named .mp3
};

class FailedNext : public GaplessPlay, public testing::WithParamInterface<FailedNextCase> {};

TEST_P(FailedNext, ThePlayingEntryIsHeardToItsEndThenTheFailureIsShown) {
    const FailedNextCase c = GetParam();
    MediaFixtures::write(MediaFixtures::Kind::Wav, dir + "/tone.wav", 3.0);
    const QString next = dir + (c.removedAfterHandOver ? "/gone.wav" : "/text.mp3");
    if (c.removedAfterHandOver) MediaFixtures::write(MediaFixtures::Kind::Wav, next, 1.0);
    else TestEnv::writeFile(next, QByteArray("These bytes are no sound at all.\n").repeated(2000));
    setFiles({dir + "/tone.wav", next});
    // Where the device stands when the failure is told (while it is still open).
    std::optional<int> positionWhenTold;
    harness_.dialogs.whileAsked = [&](const ScriptedDialogs::Asked&) {
        if (device_.mode() != DeviceMode::NotReady) positionWhenTold = device_.position();
    };
    pulse.startRecording();
    harness_.actions().run("PLAY");
    ASSERT_EQ(device_.fileName(), dir + "/tone.wav");
    if (c.removedAfterHandOver) {
        ASSERT_TRUE(QFile::remove(next));  // handed over at the start
    }
    ASSERT_TRUE(waitUntil([&] { return mode() == "Stoped"; }, 60000));
    waitUntil([&] { return !anyStreamPlaying(); }, 10000);
    QTest::qWait(300);
    const QByteArray heard = pulse.stopRecording();

    // A file gone is told without an open: the device still stands at the end of the entry
    // (about 2000 when its end was taken early, the rest sounding on behind the message).
    if (c.removedAfterHandOver) {
        ASSERT_TRUE(positionWhenTold.has_value());
        EXPECT_NEAR(*positionWhenTold, 3000, 30);
    }

    EXPECT_NEAR(SoundSpanMs(heard), 3000, 60);  // about 2000 when its last second is cut
    EXPECT_LT(LongestSilenceMs(heard), 30.0);
    ASSERT_EQ(harness_.dialogs.messages().size(), 1);
    const QString message = harness_.dialogs.messages().front();
    if (c.removedAfterHandOver)
        EXPECT_EQ(message, "The specified file cannot be found: \"" + next + "\".");
    else
        EXPECT_TRUE(message.startsWith("The file \"" + next + "\" cannot be played.\n")) << message.toStdString();
    EXPECT_EQ(started, (std::vector<int>{0}));
    EXPECT_EQ(harness_.player()->playOrderIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, FailedNext,
                         testing::Values(FailedNextCase{"Undecodable", false}, FailedNextCase{"RemovedAfterHandOver", true}),
                         [](const testing::TestParamInfo<FailedNextCase>& i) { return std::string(i.param.name); });

// The device's positions and lengths are those of the recording: the priming is not counted,
// the padding not reached, in the file it opens and in the one handed over.
TEST(AacGapInfo, PositionsAndLengthsAreTheRecordingsOwn) {
    const QString dir = TestEnv::makeTempDir("aac-positions");
    WriteToneHalves(dir + "/a.wav", dir + "/b.wav", 3.0);
    EncodeM4a(dir + "/a.wav", dir + "/a.m4a", true);
    EncodeM4a(dir + "/b.wav", dir + "/b.m4a", true);
    GstPlayerDevice::Options options;
    options.audioSink = "fakesink sync=true";
    GstPlayerDevice device(options);
    device.setFileName(dir + "/a.m4a");
    device.open();
    EXPECT_EQ(device.length(), 1500);
    EXPECT_EQ(device.position(), 0);
    bool handedStarted = false;
    QObject::connect(&device, &PlayerDevice::nextStarted, [&] { handedStarted = true; });
    // Handed over before the seek: the short rest after it may be read dry while it prerolls.
    device.setNextFile(dir + "/b.m4a");
    device.seek(1000);
    EXPECT_NEAR(device.position(), 1000, 5);
    device.play();
    ASSERT_TRUE(waitUntil([&] { return handedStarted; }, 20000));
    EXPECT_EQ(device.length(), 1500);
    EXPECT_LT(device.position(), 300);
    ASSERT_TRUE(waitUntil([&] { return device.mode() == DeviceMode::Stopped; }, 20000));
    EXPECT_EQ(device.position(), 1500);
}
