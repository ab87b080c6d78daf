/*
 * Runs GstPlayerDevice through real files: opening, playing, pausing, seeking, reaching the end,
 * closing, and failing to open. The tests share three helpers: one names the media file, one
 * builds options with a silent sink, and one issues the opening calls in their fixed order. Sound
 * is discarded at normal speed, so tests wait on positions and modes with waitUntil, and use a
 * fixed pause where nothing is meant to change. Tests of missing decoders lower ranks in
 * GStreamer's process-wide registry, so they must put them back before the next test runs.
 */
#include "platform/Error.h"
#include "platform/FileNames.h"
#include "media/GstPlayerDevice.h"
#include "widgets/VideoSurface.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include <QSignalSpy>
#include <gst/gst.h>
#include <gtest/gtest.h>

using MediaFixtures::Kind;

namespace {
// The same length in seconds and in milliseconds: files are made from the first and measured
// against the second, so both must change together.
constexpr double FixtureSeconds = 1.5;
constexpr int FixtureMs = 1500;

QString Fixture(Kind kind) { return MediaFixtures::cached(kind, TestEnv::home() + "/media", FixtureSeconds); }

// fakesink throws the sound away, but sync=true makes it keep to the clock. Without that a 1.5 s
// file would run through at once, and the checks of positions during play or pause would mean
// nothing.
GstPlayerDevice::Options NullSink(bool frames = false) {
    GstPlayerDevice::Options o;
    o.audioSink = "fakesink sync=true";
    o.deliverFrames = frames;
    return o;
}

// An exception from open passes through to the caller, which the tests of failing files rely on.
// The time format is set last, once a file is open, so lengths and positions then read as
// milliseconds.
void OpenFile(GstPlayerDevice& device, const QString& path, DeviceType type = DeviceType::AutoSelect) {
    device.setFileName(path);
    device.setDeviceType(type);
    device.open();
    device.setTimeFormatMs();
}

// One row of the format table. The name ends up in the test's name, so it must be unique and hold
// only letters, digits or underscores. The video flag both asks for pictures and says whether the
// file has them.
struct KindCase {
    const char* name;
    Kind kind;
    DeviceType type;
    bool video;
};

class DeviceOnEveryFormat : public ::testing::TestWithParam<KindCase> {};
}  // namespace

// One device goes through its whole life here, and each stage starts from the state the one before
// it left, so the steps can't be reordered.
TEST_P(DeviceOnEveryFormat, OpenPlayPauseSeekEndAndClose) {
    const KindCase& c = GetParam();
    GstPlayerDevice device(NullSink(c.video));
    EXPECT_EQ(device.mode(), DeviceMode::NotReady);
    const QString path = Fixture(c.kind);
    OpenFile(device, path, c.type);

    // The length is known the moment the open returns.
    EXPECT_NEAR(device.length(), MediaFixtures::expectedLengthMs(c.kind, path, FixtureSeconds), 50);
    EXPECT_EQ(device.mode(), DeviceMode::Stopped);
    EXPECT_EQ(device.position(), 0);
    EXPECT_EQ(device.hasVideo(), c.video);

    // The spy must exist before play, or the first pictures would go uncounted.
    QSignalSpy frames(&device, &GstPlayerDevice::frameReady);
    device.play();
    EXPECT_EQ(device.mode(), DeviceMode::Playing);
    ASSERT_TRUE(waitUntil([&] { return device.position() >= 200; })) << device.position();
    if (c.video) {
        ASSERT_TRUE(waitUntil([&] { return frames.count() >= 2; }));
        EXPECT_EQ(frames.last().at(0).value<QImage>().size(), QSize(160, 112));
    }

    device.pause();
    EXPECT_EQ(device.mode(), DeviceMode::Paused);
    const int pausedAt = device.position();
    QTest::qWait(150);
    // A device still running would have moved about 150 ms, well past the 30 allowed.
    EXPECT_NEAR(device.position(), pausedAt, 30);
    // Pause is a toggle: the second call resumes.
    device.pause();
    EXPECT_EQ(device.mode(), DeviceMode::Playing);

    // A seek waits, and leaves a playing device stopped at the new place.
    device.seek(600);
    EXPECT_EQ(device.mode(), DeviceMode::Stopped);
    EXPECT_NEAR(device.position(), 600, 60);
    // If the stream still ran after the seek, the position would be near 700 by now, outside 600 ±
    // 60.
    QTest::qWait(100);
    EXPECT_NEAR(device.position(), 600, 60);

    device.play();
    // About 900 ms remain after the seek to 600, so 3 s leaves room for a slow machine.
    ASSERT_TRUE(waitUntil([&] { return device.mode() == DeviceMode::Stopped; }, 3000));
    EXPECT_EQ(device.position(), device.length());
    // Asked repeatedly, because a position worked out from a running clock could creep past the
    // length between two calls.
    for (int i = 0; i < 20; ++i) EXPECT_LE(device.position(), device.length());

    // No rewind: a play at the end stays at the end.
    device.play();
    QTest::qWait(50);
    EXPECT_EQ(device.mode(), DeviceMode::Stopped);
    EXPECT_EQ(device.position(), device.length());

    device.close();
    EXPECT_EQ(device.mode(), DeviceMode::NotReady);
    EXPECT_FALSE(device.hasVideo());
    EXPECT_THROW(device.position(), SonabelError);
    // Closing twice is allowed, while asking a closed device for its position throws.
    EXPECT_NO_THROW(device.close());
}

// Two rows name WaveAudio outright, one of them for a wave file with an odd extension; the others
// leave the choice to the device. The lambda makes the row's name the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Formats, DeviceOnEveryFormat,
    ::testing::Values(KindCase{"Wav", Kind::Wav, DeviceType::WaveAudio, false},
                      KindCase{"Mp3Xing", Kind::Mp3Xing, DeviceType::AutoSelect, false},
                      KindCase{"Mp3NoXing", Kind::Mp3NoXing, DeviceType::AutoSelect, false},
                      KindCase{"Mp2", Kind::Mp2, DeviceType::AutoSelect, false},
                      KindCase{"Midi", Kind::Midi, DeviceType::AutoSelect, false},
                      KindCase{"Mpeg", Kind::Mpeg, DeviceType::AutoSelect, true},
                      KindCase{"Avi", Kind::Avi, DeviceType::AutoSelect, true},
                      KindCase{"WaveNamedXyz", Kind::WaveXyz, DeviceType::WaveAudio, false},
                      KindCase{"Flac", Kind::Flac, DeviceType::AutoSelect, false},
                      KindCase{"OggVorbis", Kind::Vorbis, DeviceType::AutoSelect, false},
                      KindCase{"OggFlac", Kind::OggFlac, DeviceType::AutoSelect, false},
                      KindCase{"Opus", Kind::Opus, DeviceType::AutoSelect, false},
                      KindCase{"M4a", Kind::M4a, DeviceType::AutoSelect, false},
                      KindCase{"Aac", Kind::Aac, DeviceType::AutoSelect, false},
                      KindCase{"Wma", Kind::Wma, DeviceType::AutoSelect, false},
                      KindCase{"Aiff", Kind::Aiff, DeviceType::AutoSelect, false},
                      KindCase{"WavPack", Kind::WavPack, DeviceType::AutoSelect, false},
                      KindCase{"WebM", Kind::WebM, DeviceType::AutoSelect, true},
                      KindCase{"Mkv", Kind::Mkv, DeviceType::AutoSelect, true},
                      KindCase{"Mp4", Kind::Mp4, DeviceType::AutoSelect, true},
                      KindCase{"M4v", Kind::M4v, DeviceType::AutoSelect, true},
                      KindCase{"Mov", Kind::Mov, DeviceType::AutoSelect, true},
                      KindCase{"Ogv", Kind::Ogv, DeviceType::AutoSelect, true},
                      KindCase{"Wmv", Kind::Wmv, DeviceType::AutoSelect, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GstPlayerDevice, UndecodableFileFailsWithTheDevicesTextAndStaysClosed) {
    QByteArray noise(20000, 0);
    // A fixed pattern, so each run sees the same bytes. The remainder is at most 250, so the byte
    // 0xFF, with which an MPEG audio frame begins, never occurs and no frame can be found by
    // chance.
    for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + 13) % 251);
    noise[0] = 'x';
    const QString path = TestEnv::makeTempDir("noise") + "/noise.mp3";
    TestEnv::writeFile(path, noise);

    GstPlayerDevice device(NullSink());
    // A good file is opened first: the failing open must also give that one up, or the mode below
    // would still be Stopped.
    OpenFile(device, Fixture(Kind::Wav));
    device.setFileName(path);
    try {
        device.open();
        FAIL() << "the open succeeded";
    } catch (const SonabelError& e) {
        EXPECT_FALSE(e.message().isEmpty());
        // The text has to tell why this file failed, not merely that the device is closed.
        EXPECT_FALSE(e.message().contains("not open"));
    }
    EXPECT_EQ(device.mode(), DeviceMode::NotReady);
    EXPECT_THROW(device.length(), SonabelError);
    EXPECT_THROW(device.play(), SonabelError);
    device.setFileName(TestEnv::home() + "/gone.wav");
    EXPECT_THROW(device.open(), SonabelError);
    EXPECT_EQ(device.mode(), DeviceMode::NotReady);
}

TEST(GstPlayerDevice, StopKeepsThePositionAndPlayGoesOnFromThere) {
    GstPlayerDevice device(NullSink());
    OpenFile(device, Fixture(Kind::Mp3Xing));
    device.play();
    ASSERT_TRUE(waitUntil([&] { return device.position() >= 300; }));
    device.stop();
    EXPECT_EQ(device.mode(), DeviceMode::Stopped);
    const int stoppedAt = device.position();
    EXPECT_GE(stoppedAt, 300);
    QTest::qWait(100);
    EXPECT_NEAR(device.position(), stoppedAt, 30);
    device.pause();  // nothing happens in the stopped mode
    EXPECT_EQ(device.mode(), DeviceMode::Stopped);
    device.play();
    ASSERT_TRUE(waitUntil([&] { return device.position() >= stoppedAt + 150; }));
}

TEST(GstPlayerDevice, ANameThatIsNotUtf8OpensThatVeryFile) {
    // "caf\xE9.wav" (Latin-1) plays 1.5 s; beside it, the name a lossy decoding would give
    // ("caf\uFFFD.wav" in UTF-8) plays 3 s: the length tells which file was opened.
    const QString dir = TestEnv::makeTempDir("odd");
    // Built as bytes, since a lone E9 is not valid UTF-8 and would not survive a conversion from
    // QString.
    const QByteArray odd = dir.toUtf8() + "/caf\xe9.wav";
    TestEnv::writeFileAt(odd, TestEnv::readFile(Fixture(Kind::Wav)));
    MediaFixtures::write(Kind::Wav, dir + "/long.wav", 3.0);
    TestEnv::writeFileAt(dir.toUtf8() + "/caf\xef\xbf\xbd.wav", TestEnv::readFile(dir + "/long.wav"));
    const QString path = FileNames::decode(odd);  // as the file list holds it

    // Both settings of lengthFromHeaders must reach the same file, as the length may be found in a
    // different way under each.
    for (bool fromHeaders : {false, true}) {
        GstPlayerDevice::Options options = NullSink();
        options.lengthFromHeaders = fromHeaders;
        GstPlayerDevice device(options);
        OpenFile(device, path, DeviceType::WaveAudio);
        EXPECT_NEAR(device.length(), FixtureMs, 50) << fromHeaders;
        device.play();
        EXPECT_EQ(device.mode(), DeviceMode::Playing);
        // Five seconds is enough even for the 3 s file to end, so opening the wrong one shows up
        // as a wrong number, not as a timeout.
        ASSERT_TRUE(waitUntil([&] { return device.mode() == DeviceMode::Stopped; }, 5000));
        // The place where play ended shows which file was heard, not just which one was measured.
        EXPECT_NEAR(device.position(), FixtureMs, 50) << fromHeaders;
    }
}

TEST(GstPlayerDevice, NotifyRequestAppliesToTheNextCommandOnly) {
    GstPlayerDevice device(NullSink());
    QSignalSpy notices(&device, &PlayerDevice::notify);
    device.setFileName(Fixture(Kind::Wav));
    device.requestNotify();
    device.open();
    ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
    device.open();
    // Gives a second notice time to arrive before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(notices.count(), 1);
}

TEST(GstPlayerDevice, VideoFileDeliversPicturesAndAReopenDropsTheOldOnes) {
    GstPlayerDevice device(NullSink(true));
    QSignalSpy changed(&device, &PlayerDevice::videoChanged);
    QSignalSpy frames(&device, &GstPlayerDevice::frameReady);
    OpenFile(device, Fixture(Kind::Avi));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    device.play();
    ASSERT_TRUE(waitUntil([&] { return frames.count() >= 3; }));
    const QImage frame = frames.last().at(0).value<QImage>();
    EXPECT_EQ(frame.size(), QSize(160, 112));
    EXPECT_FALSE(frame.isNull());

    // Opened over the AVI without a close in between. The change from video to no video must be
    // signalled, which makes the count two.
    OpenFile(device, Fixture(Kind::Wav));
    EXPECT_FALSE(device.hasVideo());
    EXPECT_EQ(changed.count(), 2);
    // Cleared after the second open: a WAV has no pictures, so whatever arrives from here on would
    // be left over from the AVI.
    frames.clear();
    device.play();
    QTest::qWait(200);
    EXPECT_EQ(frames.count(), 0);
}

TEST(GstPlayerDevice, MpegVideoDeliversPictures) {
    GstPlayerDevice device(NullSink(true));
    QSignalSpy frames(&device, &GstPlayerDevice::frameReady);
    OpenFile(device, Fixture(Kind::Mpeg));
    device.play();
    ASSERT_TRUE(waitUntil([&] { return frames.count() >= 3; }));
    EXPECT_EQ(frames.last().at(0).value<QImage>().width(), 160);
}

namespace {
// Hides decoders from auto-plugging while it lives, as on a system without them.
struct HiddenDecoders {
    // GStreamer must be initialised by now, or the registry can't be searched. Names that are not
    // installed are skipped, so a list may hold every known alternative.
    explicit HiddenDecoders(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), name)) {
                hidden.emplace_back(f, gst_plugin_feature_get_rank(f));
                // Auto-plugging passes over elements of rank NONE, though they stay registered.
                gst_plugin_feature_set_rank(f, GST_RANK_NONE);
            }
        }
    }
    // Gives each feature its own former rank back, then drops the reference the lookup returned.
    // Those references belong to this object, so it must not be copied.
    ~HiddenDecoders() {
        for (auto& [feature, rank] : hidden) {
            gst_plugin_feature_set_rank(feature, rank);
            gst_object_unref(feature);
        }
    }
    std::vector<std::pair<GstPluginFeature*, guint>> hidden;
};
}  // namespace

TEST(GstPlayerDevice, MissingVideoDecoderPlaysTheSoundAndSaysWhatIsMissing) {
    const QString avi = Fixture(Kind::Avi);  // made while the decoders are there (initialises GStreamer)
    // Declared before the device, so it is destroyed after it and the decoders stay hidden for the
    // device's whole life.
    const HiddenDecoders hidden{"jpegdec", "avdec_mjpeg", "avdec_jpegls"};
    GstPlayerDevice device(NullSink(true));
    QSignalSpy problems(&device, &GstPlayerDevice::videoProblemChanged);
    OpenFile(device, avi);
    EXPECT_NEAR(device.length(), FixtureMs, 50);
    device.play();
    ASSERT_TRUE(waitUntil([&] { return device.position() >= 200; }));
    // The text may come some time after play has begun, hence a wait and not a plain check.
    ASSERT_TRUE(waitUntil([&] { return !device.videoProblem().isEmpty(); }));
    EXPECT_TRUE(device.videoProblem().contains("JPEG", Qt::CaseInsensitive)) << device.videoProblem().toStdString();
    // The file still counts as video although its pictures can't be decoded.
    EXPECT_TRUE(device.hasVideo());
    device.close();
    EXPECT_TRUE(device.videoProblem().isEmpty());
    // At least one signal for the text appearing and one for close clearing it.
    EXPECT_GE(problems.count(), 2);
}

// With sound alone there is nothing left to play, so the open itself fails; a video in the same
// position still opens, as the next test shows.
TEST(GstPlayerDevice, MissingSoundDecoderFailsTheOpenNamingWhatIsMissing) {
    const QString opus = Fixture(Kind::Opus);
    const HiddenDecoders hidden{"opusdec", "avdec_opus"};
    GstPlayerDevice device(NullSink());
    try {
        OpenFile(device, opus);
        FAIL() << "the open succeeded";
    } catch (const SonabelError& e) {
        EXPECT_TRUE(e.message().contains("Opus")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("missing")) << e.message().toStdString();
    }
    EXPECT_EQ(device.mode(), DeviceMode::NotReady);
    // The exception carried the reason, so none is left behind on the device.
    EXPECT_TRUE(device.videoProblem().isEmpty());
}

TEST(GstPlayerDevice, MissingSoundDecoderOfAVideoShowsThePicturesAndSaysWhySilent) {
    const QString webm = Fixture(Kind::WebM);
    const HiddenDecoders hidden{"vorbisdec", "avdec_vorbis", "ivorbisdec"};
    GstPlayerDevice device(NullSink(true));
    QSignalSpy frames(&device, &GstPlayerDevice::frameReady);
    OpenFile(device, webm);
    EXPECT_TRUE(device.hasVideo());
    EXPECT_TRUE(device.videoProblem().startsWith("The sound cannot be played: ")) << device.videoProblem().toStdString();
    EXPECT_TRUE(device.videoProblem().contains("Vorbis")) << device.videoProblem().toStdString();
    device.play();
    ASSERT_TRUE(waitUntil([&] { return frames.count() >= 2; }));
}

TEST(GstPlayerDevice, VideoSurfacePaintsThePicturesAndTheMissingDecoderText) {
    VideoSurface surface;
    surface.resize(320, 240);
    GstPlayerDevice device(NullSink(true));
    // Follows the device before the open, so the surface misses none of its signals.
    surface.follow(device);
    OpenFile(device, Fixture(Kind::Avi));
    device.play();
    ASSERT_TRUE(waitUntil([&] { return surface.framesShown() >= 3; }));
    EXPECT_EQ(surface.frame().size(), QSize(160, 112));
    // The picture is scaled by 2 to 320x224 and centred: it is painted where it belongs.
    const QImage painted = surface.grab().toImage();
    const QImage frame = surface.frame();
    for (QPoint at : {QPoint(10, 30), QPoint(70, 30), QPoint(130, 30)}) {
        // The scaled picture is 224 high in 240, which leaves a band of 8 above it. Picture point
        // (10, 30) therefore starts at (20, 68), and the extra 1 steps inside its 2x2 block, to
        // (21, 69).
        const QColor want = frame.pixelColor(at), got = painted.pixelColor(at * 2 + QPoint(1, 9));
        // The tolerance leaves room for colours blended by the scaling.
        EXPECT_NEAR(got.red(), want.red(), 40);
        EXPECT_NEAR(got.green(), want.green(), 40);
        EXPECT_NEAR(got.blue(), want.blue(), 40);
    }
    EXPECT_EQ(painted.pixelColor(5, 2), QColor(Qt::black));  // the band above the picture
    device.close();
    EXPECT_TRUE(surface.frame().isNull());
    surface.showMessage("The pictures cannot be shown: X is missing.");
    EXPECT_EQ(surface.message(), "The pictures cannot be shown: X is missing.");
}

TEST(GstPlayerDevice, TheEndOfAnEarlierOpenDoesNotEndTheNextOne) {
    GstPlayerDevice device(NullSink());
    OpenFile(device, Fixture(Kind::Wav));
    // Leaves about 100 ms to play, so the first file ends quickly.
    device.seek(1400);
    device.play();
    ASSERT_TRUE(waitUntil([&] { return device.mode() == DeviceMode::Stopped; }));
    OpenFile(device, Fixture(Kind::Wav));
    EXPECT_EQ(device.position(), 0);
    device.play();
    // Time enough for a late end of the first stream to do its harm, yet far short of the new
    // file's 1500 ms, so the device must still be playing.
    QTest::qWait(150);
    EXPECT_EQ(device.mode(), DeviceMode::Playing);
    EXPECT_GT(device.position(), 50);
}
