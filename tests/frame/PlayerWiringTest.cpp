/*
 * Plays a short AVI through a real GStreamer device inside the main window, and checks that its
 * pictures reach the video surface and that closing the device clears it.
 */
#include "frame/MainWindow.h"
#include "media/GstPlayerDevice.h"
#include "widgets/VideoSurface.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(PlayerWiring, MPlayerShowsItsPicturesOnPnVideo) {
    GstPlayerDevice::Options playing;
    // The sink discards the sound but keeps to the clock, so the file plays at its normal pace
    // without audio hardware.
    playing.audioSink = "fakesink sync=true";
    playing.deliverFrames = true;
    GstPlayerDevice mplayer(playing);
    GstPlayerDevice slave(GstPlayerDevice::Options{"fakesink", false, true, {}});
    // Both devices are declared before the harness, so they outlive the window that uses them.
    MainWindowHarness harness(&mplayer, &slave);

    auto* surface = harness.find<VideoSurface>("pnVIDEO");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(harness.services().mplayer, &mplayer);

    QSignalSpy notices(&mplayer, &PlayerDevice::notify);
    mplayer.setFileName(MediaFixtures::cached(MediaFixtures::Kind::Avi, TestEnv::home() + "/media", 1.0));
    mplayer.requestNotify();
    mplayer.open();
    mplayer.play();
    // Waiting for a second frame shows that the stream moves on.
    ASSERT_TRUE(waitUntil([&] { return surface->framesShown() >= 2; }));
    EXPECT_EQ(notices.count(), 1);  // delivered to MPlayerNotify, which ignores it
    EXPECT_EQ(harness.ui().PageControl1->currentIndex(), 0);  // the page is the player's concern
    mplayer.close();
    EXPECT_TRUE(surface->frame().isNull());
}
