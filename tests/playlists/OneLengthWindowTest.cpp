// An AAC file in MP4 with an iTunSMPB item through the real window and devices: "Load
// playlist" measures it in the background at the length the device gives when it plays it,
// the recording's own samples without the encoder's delay and padding.
#include "frame/MainWindow.h"
#include "widgets/DirTree.h"
#include "media/GstPlayerDevice.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>

using MediaFixtures::Kind;

TEST(OneLengthWindow, TheListAndThePlayerGiveAnM4aTheLengthItDeclares) {
    const QString dir = TestEnv::makeTempDir("declared") + "/";
    const QString path = dir + "gapless.m4a";
    MediaFixtures::write(Kind::M4a, path, 10.0);
    {
        // 439,976 samples at 44.1 kHz after a delay of 2112: 9,976 ms, where the movie header
        // counts the delay and padding too.
        TagLib::MP4::File file(QFile::encodeName(path).constData());
        ASSERT_TRUE(file.isValid());
        file.tag()->setItem("----:com.apple.iTunes:iTunSMPB",
                            TagLib::StringList(TagLib::String(" 00000000 00000840 000001C0 000000000006B6A8")));
        ASSERT_TRUE(file.save());
    }
    GstPlayerDevice::Options o;
    o.audioSink = "fakesink sync=true";
    GstPlayerDevice mplayer(o);
    o.audioSink = "fakesink";
    o.lengthFromHeaders = true;  // as the program makes its measuring device
    GstPlayerDevice slave(o);
    MainWindowHarness h(&mplayer, &slave);
    h.currentPlayList()->model().clear();
    h.settings().ReadTimeInPlayList = true;
    h.settings().AutoStartPlay = false;
    h.folderTimer().setInterval(0);
    h.ui().dirtree1->setDirectory(dir);

    h.actions().run("LOAD");
    const PlayListModel& m = h.currentPlayList()->model();
    ASSERT_EQ(m.count(), 1);
    ASSERT_TRUE(waitUntil([&] { return !h.currentPlayList()->lengths().busy(); }, 30000));
    EXPECT_EQ(m.entry(0).LengthMs, 9976);
    EXPECT_EQ(m.totalPlayTimeMs(), 9976);

    h.actions().run("PLAY");
    ASSERT_TRUE(waitUntil([&] { return mplayer.mode() == DeviceMode::Playing; }, 10000));
    EXPECT_EQ(mplayer.length(), 9976);
    EXPECT_EQ(h.player()->trackLength(), 9976);
    EXPECT_EQ(m.entry(0).LengthMs, 9976);  // playing it taught the list nothing new
    EXPECT_TRUE(h.dialogs.asked.empty());
    h.actions().run("STOP");
}
