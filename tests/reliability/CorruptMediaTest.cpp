// Damaged media through the real player device (GStreamer, null audio sink): each file is
// opened and played for a moment as an entry is started, and measured as a loaded folder is.
// Nothing crashes or hangs; a file the device cannot take fails its open with the device's own
// text; a measured length is never negative; and the device plays a sound file afterwards.
#include "CorruptMedia.h"

#include "core/TSettings.h"
#include "platform/Error.h"
#include "media/GstPlayerDevice.h"
#include "playback/MediaStart.h"
#include "playlists/TrackInfo.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

using CorruptMedia::Group;

namespace {
// Far above what any step takes on a sound file; reaching it means the device hung.
constexpr int HangBoundMs = 2 * GstPlayerDevice::SyncWaitMs + 5000;

GstPlayerDevice::Options nullSink(bool lengthFromHeaders) {
    GstPlayerDevice::Options o;
    o.audioSink = QStringLiteral("fakesink sync=true");
    o.lengthFromHeaders = lengthFromHeaders;
    return o;
}

struct Tally {
    int files = 0, failedOpens = 0, playedWithLength0 = 0, played = 0, measuredNonZero = 0;
    int longestMeasuredMs = 0;
};

// Opens and plays `path` for a moment on `player`, then measures it on `slave`.
void exercise(GstPlayerDevice& player, GstPlayerDevice& slave, const QString& path, Tally& tally) {
    SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
    ++tally.files;
    QElapsedTimer clock;
    clock.start();
    try {
        const int length = StartMediaFile(player, path);
        EXPECT_GE(length, 0);
        length == 0 ? ++tally.playedWithLength0 : ++tally.played;
        // Play for a moment: until 300 ms have been played, the end is reached, or 1.5 s pass.
        waitUntil([&] { return player.position() >= 300 || player.mode() == DeviceMode::Stopped; },
                  1500);
        const int at = player.position();
        EXPECT_GE(at, 0);
        // Never past the length, which follows a stream that plays on past its measure.
        if (length > 0) {
            EXPECT_LE(at, player.length());
            EXPECT_GE(player.length(), length);
        }
        player.stop();
        player.close();
    } catch (const SonabelError& e) {
        if (qEnvironmentVariableIsSet("SONABEL_CORRUPT_TRACE"))
            std::printf("  open failed after %lld ms: %s\n", clock.elapsed(), qPrintable(e.message()));
        ++tally.failedOpens;
        EXPECT_FALSE(e.message().trimmed().isEmpty()) << "a failed open without the device's text";
        EXPECT_EQ(player.mode(), DeviceMode::NotReady);
    }
    TSettings settings;
    settings.ReadTimeInPlayList = true;
    const int measured = ProbeLength(slave, settings, path);
    EXPECT_GE(measured, 0);
    if (measured > 0) ++tally.measuredNonZero;
    tally.longestMeasuredMs = std::max(tally.longestMeasuredMs, measured);
    EXPECT_LT(clock.elapsed(), HangBoundMs) << "the device hung";
    if (qEnvironmentVariableIsSet("SONABEL_CORRUPT_TRACE"))
        std::printf("  %-40s %6lld ms, measured %d\n", qPrintable(QFileInfo(path).fileName()),
                    clock.elapsed(), measured);
}

struct GroupCase {
    const char* name;
    Group group;
};

class CorruptMediaGroup : public ::testing::TestWithParam<GroupCase> {};
}  // namespace

TEST_P(CorruptMediaGroup, OpensPlaysAndMeasuresWithoutCrashOrHangAndThePlayerGoesOn) {
    const QString folder = TestEnv::makeTempDir("corrupt");
    const QStringList files = CorruptMedia::write(GetParam().group, folder);
    ASSERT_FALSE(files.isEmpty());

    GstPlayerDevice player(nullSink(false));
    GstPlayerDevice slave(nullSink(true));
    Tally tally;
    for (const QString& path : files) exercise(player, slave, path, tally);
    std::printf("%s: %d files: %d failed opens with the device's text, %d opened with length 0, "
                "%d opened with a length; %d measured above 0\n",
                GetParam().name, tally.files, tally.failedOpens, tally.playedWithLength0,
                tally.played, tally.measuredNonZero);

    switch (GetParam().group) {
    case Group::ZeroBytes:  // nothing in them: no open succeeds
        EXPECT_EQ(tally.failedOpens, tally.files);
        [[fallthrough]];
    case Group::RandomBytes:  // no sound in them: a failed open or a length of 0
        EXPECT_EQ(tally.played, 0);
        EXPECT_EQ(tally.measuredNonZero, 0);
        break;
    case Group::LyingRiff:  // never longer than the quarter second of sound they hold
        EXPECT_LE(tally.longestMeasuredMs, 260);
        break;
    default:
        break;
    }

    // The program goes on: the same devices play and measure a sound file.
    const QString wav = MediaFixtures::cached(MediaFixtures::Kind::Wav, folder + "/good", 1.0);
    EXPECT_NEAR(StartMediaFile(player, wav), 1000, 50);
    EXPECT_TRUE(waitUntil([&] { return player.position() >= 200; }));
    player.stop();
    player.close();
    TSettings settings;
    settings.ReadTimeInPlayList = true;
    EXPECT_NEAR(ProbeLength(slave, settings, wav), 1000, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, CorruptMediaGroup,
    ::testing::Values(GroupCase{"ZeroBytes", Group::ZeroBytes},
                      GroupCase{"RandomBytes", Group::RandomBytes},
                      GroupCase{"Truncated", Group::Truncated},
                      GroupCase{"LyingRiff", Group::LyingRiff},
                      GroupCase{"BrokenMidi", Group::BrokenMidi}),
    [](const auto& info) { return std::string(info.param.name); });
