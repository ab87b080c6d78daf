/*
 * Checks how a media file and a CD track are started, first by the exact order of device calls,
 * then by real playback. A recording device logs the commands it gets and answers queries with
 * fixed numbers, so a test can compare the whole call list and tell which query a result came
 * from. The second test runs both starts in turn on one GStreamer device, without audible output.
 */
#include "platform/Error.h"
#include "media/GstPlayerDevice.h"
#include "playback/MediaStart.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include <QStringList>
#include <gtest/gtest.h>

using MediaFixtures::Kind;

namespace {
// A device that records the calls made on it, to check the order of the steps.
class RecordingDevice : public PlayerDevice {
public:
    QStringList calls;
    void setFileName(const QString& p) override { calls << "FileName=" + p; file_ = p; }
    QString fileName() const override { return file_; }
    void setDeviceType(DeviceType t) override {
        calls << QStringLiteral("DeviceType=%1").arg(t == DeviceType::WaveAudio ? "wave"
                                                     : t == DeviceType::CDAudio ? "cd" : "auto");
    }
    void requestNotify() override { calls << "notify"; }
    void open() override { calls << "open"; }
    void setTimeFormatMs() override { calls << "ms"; }
    void play() override { calls << "play"; }
    void pause() override { calls << "pause"; }
    void stop() override { calls << "stop"; }
    void close() override { calls << "close"; }
    // Queries leave no entry in calls. This value matches no track position below, so a result of
    // 4321 can only have been read from here.
    int position() const override { return 4321; }
    void seek(int ms) override { calls << QStringLiteral("seek %1").arg(ms); }
    int length() const override { return 9999; }
    int trackPosition(int t) const override { return t * 1000; }
    int trackLength(int t) const override { return t * 100; }
    DeviceMode mode() const override { return DeviceMode::Stopped; }
    QString cdIdentity() override { return "0"; }

private:
    QString file_;
};

GstPlayerDevice::Options NullSink(const QString& cd = {}) {
    GstPlayerDevice::Options o;
    // With sync=true the sink keeps to the clock, so a one-second file takes about a second;
    // otherwise it could end before the mode is checked.
    o.audioSink = "fakesink sync=true";
    o.cdSource = cd;
    return o;
}
}  // namespace

TEST(MediaStart, StepsOfAMediaFileAndOfACdTrack) {
    const QString dir = TestEnv::makeTempDir("start");
    // The explicit 12 keeps the zero bytes; without it the array would end after "RIFF". The .xyz
    // name leaves only the content to tell that this is wave audio.
    TestEnv::writeFile(dir + "/sound.xyz", QByteArray("RIFF\0\0\0\0WAVE", 12));
    TestEnv::writeFile(dir + "/movie.avi", QByteArray("RIFF\0\0\0\0AVI ", 12));
    RecordingDevice wave, avi, cd;
    EXPECT_EQ(StartMediaFile(wave, dir + "/sound.xyz"), 9999);
    EXPECT_EQ(wave.calls, QStringList({"FileName=" + dir + "/sound.xyz", "notify", "DeviceType=wave",
                                       "open", "ms", "play"}));
    StartMediaFile(avi, dir + "/movie.avi");
    EXPECT_EQ(avi.calls.at(2), "DeviceType=auto");

    // Stays -1 if the callback never runs.
    int seenBeforePlay = -1;
    const CdTrackStart s = StartCdTrack(cd, "/mnt/elsewhere/Track03.cda", [&](const CdTrackStart& t) {
        seenBeforePlay = t.track;
        EXPECT_FALSE(cd.calls.contains("play"));
    });
    // Track 3 is sought at 3 * 1000 = 3000, while the start returned below is the device's
    // reported position, 4321.
    EXPECT_EQ(cd.calls, QStringList({"FileName=", "notify", "DeviceType=cd", "open", "ms", "seek 3000", "play"}));
    EXPECT_EQ(seenBeforePlay, 3);
    EXPECT_EQ(s.track, 3);
    EXPECT_EQ(s.start, 4321);
    EXPECT_EQ(s.length, 300);

    RecordingDevice untouched;
    EXPECT_THROW(StartCdTrack(untouched, "Track1.cda"), SonabelError);
    EXPECT_FALSE(untouched.calls.contains("open"));
    // Not even re-targeted: the file it plays stays its file, on its device type.
    EXPECT_EQ(untouched.calls, QStringList{});
}

TEST(MediaStart, RealRunOfAFileAndOfACdTrack) {
    GstPlayerDevice device(NullSink());
    const QString xyz = MediaFixtures::cached(Kind::WaveXyz, TestEnv::home() + "/media", 1.0);
    EXPECT_NEAR(StartMediaFile(device, xyz), 1000, 50);
    EXPECT_EQ(device.mode(), DeviceMode::Playing);
    ASSERT_TRUE(waitUntil([&] { return device.position() > 100; }));

    const QString cue = MediaFixtures::writeCdImage(TestEnv::makeTempDir("cd"), {1.2, 0.8, 1.0});
    device.setCdSource(cue);
    const CdTrackStart s = StartCdTrack(device, "/media/cdrom/Track02.cda");
    EXPECT_EQ(s.track, 2);
    // Track 2 begins where the 1.2 s first track ends, at 1200 ms, and lasts 0.8 s.
    EXPECT_NEAR(s.start, 1200, 20);
    EXPECT_EQ(s.length, 800);
    EXPECT_EQ(device.mode(), DeviceMode::Playing);
    // Positions count from the start of the disc, so progress is measured from s.start.
    ASSERT_TRUE(waitUntil([&] { return device.position() > s.start + 100; }));
}
