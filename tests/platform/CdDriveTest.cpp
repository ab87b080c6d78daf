/*
 * Checks a CD's table of contents read from a small cue image, then plays the same image through
 * the GStreamer player device. Three tones of known length fix the expected addresses, times and
 * identity. The playback test sets the device type, opens the device, picks milliseconds, seeks
 * and polls as the clock runs; a missing image covers the failures.
 */
#include "core/MediaKinds.h"
#include "platform/CdDrive.h"
#include "platform/Error.h"
#include "media/GstPlayerDevice.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {
// Three tone tracks of 1.2 s, 0.8 s and 1.0 s.
QString DiscImage() {
    // The static writes the image once per process; later calls return the same path.
    static const QString cue = MediaFixtures::writeCdImage(TestEnv::makeTempDir("cd"), {1.2, 0.8, 1.0});
    return cue;
}

GstPlayerDevice::Options CdOnNullSink(const QString& source) {
    GstPlayerDevice::Options o;
    // With sync=true the sink takes buffers at clock speed, so positions advance in real time
    // without a sound card.
    o.audioSink = "fakesink sync=true";
    o.cdSource = source;
    return o;
}
}  // namespace

TEST(CdDrive, TableOfContentsOfADiscImage) {
    CdToc toc;
    ASSERT_TRUE(CdDrive(DiscImage()).readToc(toc));
    EXPECT_EQ(toc.firstTrack, 1);
    // At 75 frames a second, 1.2 s is 90 frames, 0.8 s is 60 and 1.0 s is 75, which gives starts
    // 0, 90, 150 and a lead-out of 225.
    EXPECT_EQ(toc.trackStartLba, (QVector<int>{0, 90, 150}));
    EXPECT_EQ(toc.leadOutLba, 225);
    EXPECT_EQ(toc.trackPositionMs(2), 1200);
    EXPECT_EQ(toc.trackLengthMs(2), 800);
    EXPECT_EQ(toc.trackLengthMs(3), 1000);
    // 00:02:00 + 00:03:15 + 00:04:00 as (M << 16) + (S << 8) + F.
    EXPECT_EQ(CdDrive(DiscImage()).identityText(), QString::number(512 + 783 + 1024));
}

TEST(CdDrive, NoDiscGivesNoIdentity) {
    const QString missing = TestEnv::home() + "/no-such-disc.cue";
    CdToc toc;
    QString error;
    EXPECT_FALSE(CdDrive(missing).readToc(toc, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(toc.isEmpty());
    EXPECT_EQ(CdDiscId(CdDrive(missing).identityText()), "0");

    GstPlayerDevice device(CdOnNullSink(missing));
    EXPECT_EQ(CdDiscId(device.cdIdentity()), "0");
    device.setFileName("");
    device.setDeviceType(DeviceType::CDAudio);
    // Building the device and asking its identity pass without a disc; opening is what throws.
    EXPECT_THROW(device.open(), SonabelError);
    EXPECT_EQ(device.mode(), DeviceMode::NotReady);
}

TEST(CdDrive, TrackTwoPlaysOnThroughTrackThree) {
    GstPlayerDevice device(CdOnNullSink(DiscImage()));
    EXPECT_EQ(device.cdIdentity(), QString::number(512 + 783 + 1024));
    device.setFileName("");
    device.setDeviceType(DeviceType::CDAudio);
    device.open();
    device.setTimeFormatMs();
    EXPECT_EQ(device.length(), 3000);
    EXPECT_EQ(device.trackPosition(1), 0);
    EXPECT_EQ(device.trackPosition(3), 2000);
    EXPECT_EQ(device.trackLength(1), 1200);
    EXPECT_THROW(device.trackLength(4), SonabelError);

    device.seek(device.trackPosition(2));
    const int start = device.position();
    EXPECT_NEAR(start, 1200, 20);
    const int trackLength = device.trackLength(2);
    device.play();
    // What the player's poll does: the track has ended once the position passed its length.
    int seen = 0;
    // start was taken before play(), so this waits for about 1200 + 800 = 2000 ms, and seen keeps
    // the last position polled.
    ASSERT_TRUE(waitUntil([&] { return (seen = device.position()) - start >= trackLength; }, 4000));
    EXPECT_EQ(device.mode(), DeviceMode::Playing);  // on into track 3
    EXPECT_LT(seen, device.trackPosition(3) + 500);
    // The highest position is kept, so the check below doesn't depend on what the device reports
    // once it has stopped.
    ASSERT_TRUE(waitUntil([&] {
        seen = qMax(seen, device.position());
        return device.mode() == DeviceMode::Stopped;
    }, 4000));
    EXPECT_GT(seen, device.trackPosition(3) + 500);  // track 3 was played, not skipped
    EXPECT_EQ(device.position(), 3000);
}
