/*
 * Checks a player device that puts off building the real one until it is asked to act, and the
 * loader that finds program modules on disk. The early tests put a scripted device behind the
 * wrapper, so forwarded operations can be read back as text and the factory calls counted. The
 * loader is then driven into its failures: no file, an unloadable file, an absent entry. The last
 * test joins both halves, with a factory from the media module playing a generated clip whose
 * frames must reach a video surface.
 */
#include "system/DeferredPlayerDevice.h"
#include "platform/Error.h"
#include "system/MediaModule.h"
#include "system/ProgramModule.h"
#include "widgets/VideoSurface.h"
#include "support/ErrorOf.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/ScriptedDevice.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using MediaFixtures::Kind;

namespace {
const QStringList BuildFolder{QStringLiteral(SONABEL_MODULE_BUILD_DIR)};

// The fakesink discards the sound, while sync=true makes it keep to the clock, so positions
// advance as in real playback. `frames` decides whether pictures are delivered, which the module
// test needs and the scripted ones do not.
PlayerDeviceOptions NullSink(bool frames) {
    PlayerDeviceOptions o;
    o.audioSink = "fakesink sync=true";
    o.deliverFrames = frames;
    o.cdSource = "/discs/album.cue";
    return o;
}

// A factory that hands out one scripted device and remembers what it was asked for.
struct CountingFactory {
    int calls = 0;
    PlayerDeviceOptions asked;
    // Not owned: the device belongs to the unique_ptr handed out, so this pointer is good only as
    // long as the receiver keeps that device.
    ScriptedDevice* made = nullptr;
    DeferredPlayerDevice::Factory factory() {
        // The lambda captures `this`, so the CountingFactory must stay in place and outlive the
        // factory. The tests declare it before the device for that reason.
        return [this](const PlayerDeviceOptions& options) {
            ++calls;
            asked = options;
            auto device = std::make_unique<ScriptedDevice>();
            // Taken before the move, after which `device` is empty.
            made = device.get();
            return std::unique_ptr<PlayerDevice>(std::move(device));
        };
    }
};
}  // namespace

TEST(DeferredPlayerDevice, AnswersAsAClosedDeviceUntilAskedToActThenHandsEverythingOn) {
    CountingFactory f;
    DeferredPlayerDevice device(NullSink(false), f.factory());
    device.setObjectName("MPlayer");

    // What start-up and an idle player ask does not make the real device.
    device.setFileName("/music/a.wav");
    device.setDeviceType(DeviceType::WaveAudio);
    device.close();
    EXPECT_EQ(device.mode(), DeviceMode::NotReady);
    EXPECT_EQ(device.fileName(), "/music/a.wav");
    EXPECT_FALSE(device.hasVideo());
    EXPECT_EQ(device.cdSource(), "/discs/album.cue");
    // Setting names and types, asking for state and even closing leave the count at 0.
    EXPECT_EQ(f.calls, 0);
    EXPECT_FALSE(device.made());

    // The first open makes it once, with the options and what was set before.
    QSignalSpy notices(&device, &PlayerDevice::notify);
    // Both spies listen to the wrapper, not the scripted device, so they count only what is passed
    // on.
    QSignalSpy video(&device, &PlayerDevice::videoChanged);
    device.open();
    ASSERT_EQ(f.calls, 1);
    EXPECT_EQ(f.asked.audioSink, "fakesink sync=true");
    EXPECT_EQ(f.asked.cdSource, "/discs/album.cue");
    EXPECT_EQ(f.made->objectName(), "MPlayer");
    // The earlier close() is absent here because there was no real device to close. Reading
    // `calls` leaves the record as it is, so "open" turns up again in the take() below.
    EXPECT_EQ(f.made->calls, QStringList{"open /music/a.wav"});
    EXPECT_EQ(device.mode(), DeviceMode::Stopped);

    device.play();
    device.seek(1200);
    EXPECT_EQ(device.position(), 1200);
    EXPECT_EQ(device.length(), 180000);
    device.setFileName("/music/b.wav");
    EXPECT_EQ(f.made->fileName(), "/music/b.wav");
    // take() empties the record, which is why the later close stands alone. The file name set in
    // between reaches the device without leaving an entry.
    EXPECT_EQ(f.made->take(), (QStringList{"open /music/a.wav", "play", "seek 1200"}));

    // The real device's signals come out of the deferred one.
    emit f.made->notify();
    emit f.made->videoChanged(true);
    EXPECT_EQ(notices.count(), 1);
    ASSERT_EQ(video.count(), 1);
    EXPECT_TRUE(video.at(0).at(0).toBool());

    device.close();
    EXPECT_EQ(f.made->take(), QStringList{"close"});
    EXPECT_EQ(f.calls, 1);
}

// A play without an open still builds the real device, as the count of 1 shows, and the error
// reaches the caller.
TEST(DeferredPlayerDevice, AnOperationThatNeedsAnOpenDeviceFailsAsTheRealOneDoes) {
    CountingFactory f;
    DeferredPlayerDevice device(NullSink(false), f.factory());
    EXPECT_EQ(errorOf([&] { device.play(); }), "The device is not open.");
    EXPECT_EQ(f.calls, 1);
}

// Constructing a ProgramModule for a file that is absent or unusable raises nothing; the failure
// appears at resolve(), with a different text for each of the three cases.
TEST(ProgramModule, MissingModuleOrEntryIsReportedByName) {
    ProgramModule missing("nothing", {TestEnv::home()});
    EXPECT_EQ(errorOf([&] { missing.resolve("anything"); }),
              QString("Sonabel cannot find its module libsonabel-nothing.so (looked in %1).")
                  .arg(TestEnv::home()));

    // The loader puts "libsonabel-" before the module name and ".so" after it, so "broken" leads
    // to this file.
    const QString broken = TestEnv::home() + "/libsonabel-broken.so";
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a shared object");
    file.close();
    ProgramModule notLoadable("broken", {TestEnv::home()});
    // Only the beginning is compared, since the rest is the system loader's own wording.
    EXPECT_TRUE(errorOf([&] { notLoadable.resolve("anything"); })
                    .startsWith("Sonabel cannot load its module " + broken + ": "));

    ProgramModule media("media", BuildFolder);
    EXPECT_EQ(errorOf([&] { media.resolve("no_such_entry"); }),
              "The module " + BuildFolder[0] + "/libsonabel-media.so does not offer no_such_entry.");
    // A failed lookup does not spoil the module: the same object still resolves an entry that
    // exists.
    EXPECT_NE(media.resolve(MakePlayerDeviceSymbol), nullptr);
}

// The program's own path: the media module loaded from the build, a real file played to a
// null sink, the pictures reaching the video page.
TEST(DeferredPlayerDevice, PlaysAndShowsPicturesThroughTheMediaModule) {
    DeferredPlayerDevice device(NullSink(true), MediaModuleFactory(BuildFolder));
    VideoSurface surface;
    // The surface follows the device before any open, so it is in place when the first
    // videoChanged comes.
    surface.follow(device);
    QSignalSpy video(&device, &PlayerDevice::videoChanged);

    // A failed open inside the module reaches the caller as the program's own error.
    const QString missing = TestEnv::home() + "/no such file.wav";
    device.setFileName(missing);
    EXPECT_EQ(errorOf([&] { device.open(); }),
              "The specified file cannot be found: \"" + missing + "\".");
    // The failed open leaves the device closed but usable: the same object opens the clip next.
    EXPECT_EQ(device.mode(), DeviceMode::NotReady);

    const QString path = MediaFixtures::cached(Kind::Avi, TestEnv::home() + "/media", 1.5);
    device.setFileName(path);
    device.setDeviceType(DeviceType::AutoSelect);
    device.open();
    // Length and position are compared in milliseconds from here on: the 1.5 second clip must
    // measure 1500, give or take 50.
    device.setTimeFormatMs();
    EXPECT_TRUE(device.made());
    EXPECT_NEAR(device.length(), 1500, 50);
    EXPECT_TRUE(device.hasVideo());
    ASSERT_GE(video.count(), 1);
    EXPECT_TRUE(video.last().at(0).toBool());

    device.play();
    EXPECT_EQ(device.mode(), DeviceMode::Playing);
    ASSERT_TRUE(waitUntil([&] { return device.position() >= 200; })) << device.position();
    ASSERT_TRUE(waitUntil([&] { return surface.framesShown() > 0; }));
    EXPECT_FALSE(surface.frame().isNull());

    device.close();
    EXPECT_EQ(device.mode(), DeviceMode::NotReady);
    // Closing reports the loss of video as the last signal, and the surface drops its picture with
    // it.
    EXPECT_FALSE(video.last().at(0).toBool());
    EXPECT_TRUE(surface.frame().isNull());
}
