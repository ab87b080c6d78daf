// The file handed over for gapless play fails before its stream begins (here: bytes no
// decoder knows). playbin then holds the playing stream's last second back for good: the
// device still plays it to its end and tells its end there, and a seek meanwhile still moves.
#include "media/GstPlayerDevice.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
struct HandedFailure : testing::Test {
    HandedFailure() {
        MediaFixtures::write(MediaFixtures::Kind::Wav, tone, 3.0);
        TestEnv::writeFile(text, QByteArray("These bytes are no sound at all.\n").repeated(2000));
        device.setFileName(tone);
        device.open();
        device.setTimeFormatMs();
        device.setNextFile(text);
        device.play();
    }
    /// Waits until the stream ran dry and the handed file failed (about 2 s in), then a little.
    void untilTheHandedFileFailed() { ASSERT_TRUE(waitUntil([&] { return device.position() >= 2400; }, 20000)); }

    QString dir = TestEnv::makeTempDir("handed-failure");
    QString tone = dir + "/tone.wav", text = dir + "/text.mp3";
    GstPlayerDevice device{[] {
        GstPlayerDevice::Options o;
        o.audioSink = "fakesink sync=true";
        return o;
    }()};
    QSignalSpy ended{&device, &PlayerDevice::ended};
    QSignalSpy nextStarted{&device, &PlayerDevice::nextStarted};
};
}  // namespace

TEST_F(HandedFailure, ThePlayingStreamEndsAtItsEnd) {
    int endedAt = -1;
    QObject::connect(&device, &PlayerDevice::ended, [&] { endedAt = device.position(); });
    ASSERT_TRUE(waitUntil([&] { return ended.count() > 0; }, 20000));
    EXPECT_NEAR(endedAt, device.length(), 5);  // about 2000 when the failure was taken for it
    EXPECT_NEAR(device.length(), 3000, 30);
    EXPECT_EQ(device.mode(), DeviceMode::Stopped);
    EXPECT_EQ(device.fileName(), tone);
    QTest::qWait(200);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(nextStarted.count(), 0);
}

TEST_F(HandedFailure, ASeekInTheLastSecondMovesAndTheStreamThenEndsAtItsEnd) {
    untilTheHandedFileFailed();
    EXPECT_EQ(ended.count(), 0);
    device.seek(1000);  // playbin alone refuses it
    EXPECT_NEAR(device.position(), 1000, 20);
    EXPECT_EQ(device.mode(), DeviceMode::Stopped);
    device.play();
    ASSERT_TRUE(waitUntil([&] { return ended.count() > 0; }, 20000));
    EXPECT_NEAR(device.position(), device.length(), 5);
    EXPECT_NEAR(device.length(), 3000, 30);
    EXPECT_EQ(device.fileName(), tone);
    EXPECT_EQ(nextStarted.count(), 0);
}

TEST_F(HandedFailure, ASeekInTheLastSecondWhilePausedKeepsThePause) {
    untilTheHandedFileFailed();
    device.pause();
    device.seek(500);
    EXPECT_EQ(device.mode(), DeviceMode::Paused);
    EXPECT_NEAR(device.position(), 500, 20);
    device.pause();  // resumes
    EXPECT_EQ(device.mode(), DeviceMode::Playing);
    ASSERT_TRUE(waitUntil([&] { return ended.count() > 0; }, 20000));
    EXPECT_NEAR(device.position(), device.length(), 5);
}
