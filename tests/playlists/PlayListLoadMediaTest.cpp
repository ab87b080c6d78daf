// "Load playlist" with real devices: lengths measured by GStreamer on generated files, and the
// first entry played on a null sink.
#include "media/GstPlayerDevice.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include "browser/FileListModel.h"
#include "frame/MainWindow.h"
#include "playback/Player.h"
#include "widgets/DirTree.h"
#include "playlists/CurrentPlayList.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <sys/stat.h>

using MediaFixtures::Kind;

// The folder holds three files but the list ends with two rows: cover.jpg shows in the file list,
// and LOAD leaves it out.
TEST(PlayListLoadMedia, LoadMeasuresEachFileAndPlaysTheFirst) {
    const QString dir = TestEnv::makeTempDir("music") + "/";
    MediaFixtures::write(Kind::Wav, dir + "01 first.wav", 1.0);
    MediaFixtures::write(Kind::Wav, dir + "02 second.wav", 2.0);
    TestEnv::writeFile(dir + "cover.jpg", "not media");
    GstPlayerDevice::Options o;
    // With sync=true the sink takes the sound at clock speed, so the one-second file is still
    // playing when the mode is polled below. The slave only measures here, so its sink need not
    // keep time.
    o.audioSink = "fakesink sync=true";
    GstPlayerDevice mplayer(o);
    o.audioSink = "fakesink";
    GstPlayerDevice slave(o);
    MainWindowHarness h(&mplayer, &slave);
    h.currentPlayList()->model().clear();
    h.settings().ReadTimeInPlayList = true;
    h.settings().AutoStartPlay = true;
    h.folderTimer().setInterval(0);
    h.ui().dirtree1->setDirectory(dir);
    ASSERT_EQ(h.fileList()->count(), 3);

    h.actions().run("LOAD");
    const PlayListModel& m = h.currentPlayList()->model();
    ASSERT_EQ(m.count(), 2);
    // LOAD returns with the rows in place while their lengths are still coming in, so each length
    // check has to stand after this wait.
    ASSERT_TRUE(waitUntil([&] { return !h.currentPlayList()->lengths().busy(); }, 20000));
    EXPECT_NEAR(m.entry(0).LengthMs, 1000, 30);
    EXPECT_NEAR(m.entry(1).LengthMs, 2000, 30);
    EXPECT_EQ(m.data(m.index(1, PlayListModel::ColumnTime)).toString(), " 0:02");
    // The tolerance is the sum of the two entries' 30 ms tolerances.
    EXPECT_NEAR(h.currentPlayList()->model().totalPlayTimeMs(), 3000, 60);
    EXPECT_EQ(h.ui().pnTotalPlayTime->text(), "Total play time 0:03");
    EXPECT_EQ(h.player()->playingItem(), 0);
    // The playing item is set at once, but the device reaches Playing later, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return mplayer.mode() == DeviceMode::Playing; }));
    EXPECT_EQ(mplayer.fileName(), dir + "01 first.wav");
    EXPECT_TRUE(h.dialogs.asked.empty());
}

TEST(PlayListLoadMedia, ANamedPipeInTheFolderIsAddedWithLength0AndTellsWhyOnPlay) {
    const QString dir = TestEnv::makeTempDir("pipes") + "/";
    MediaFixtures::write(Kind::Wav, dir + "01 first.wav", 1.0);
    // Opening a pipe for reading blocks until somebody opens it for writing, and nobody does here.
    // The media extensions get both pipes into the list.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "02 pipe.mp3").constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "03 pipe.wav").constData(), 0600), 0);
    GstPlayerDevice::Options o;
    o.audioSink = "fakesink sync=true";
    GstPlayerDevice mplayer(o);
    // Set after mplayer is made, so only the slave is built with it.
    o.lengthFromHeaders = true;
    GstPlayerDevice slave(o);
    MainWindowHarness h(&mplayer, &slave);
    h.currentPlayList()->model().clear();
    h.settings().ReadTimeInPlayList = true;
    // With automatic play off, LOAD raises no message, and the one checked at the end comes from
    // PLAY alone.
    h.settings().AutoStartPlay = false;
    h.folderTimer().setInterval(0);
    h.ui().dirtree1->setDirectory(dir);
    ASSERT_EQ(h.fileList()->count(), 3);

    h.actions().run("LOAD");  // a blocking open of a pipe would never return
    const PlayListModel& m = h.currentPlayList()->model();
    ASSERT_EQ(m.count(), 3);
    ASSERT_TRUE(waitUntil([&] { return !h.currentPlayList()->lengths().busy(); }, 20000));
    EXPECT_NEAR(m.entry(0).LengthMs, 1000, 30);
    // A file that cannot be measured stays in the list with length 0 and opens no dialog.
    EXPECT_EQ(m.entry(1).LengthMs, 0);
    EXPECT_EQ(m.entry(2).LengthMs, 0);
    EXPECT_TRUE(h.dialogs.asked.empty());

    // Row 1 is the first pipe; PLAY starts from the current row.
    h.ui().PlayList->setCurrentIndex(h.ui().PlayList->model()->index(1, 0));
    h.actions().run("PLAY");
    ASSERT_FALSE(h.dialogs.messages().isEmpty());
    EXPECT_TRUE(h.dialogs.messages().join("\n").contains("is not a regular file"))
        << h.dialogs.messages().join("\n").toStdString();
}
