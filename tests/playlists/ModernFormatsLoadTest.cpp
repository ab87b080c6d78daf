// A folder of today's formats through the real window and devices (GStreamer, null sinks):
// "Load playlist" takes every media file and no near miss, measures each within 50 ms, and the
// list plays through to its end, the films on the video page.
#include "browser/FileListModel.h"
#include "frame/MainWindow.h"
#include "widgets/DirTree.h"
#include "media/GstPlayerDevice.h"
#include "widgets/VideoSurface.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QTabWidget>
#include <gtest/gtest.h>

using MediaFixtures::Kind;

namespace {
constexpr double Seconds = 1.0;
}  // namespace

TEST(ModernFormatsLoad, AFolderOfEveryKindLoadsMeasuresAndPlaysThrough) {
    const QString dir = TestEnv::makeTempDir("today") + "/";
    QHash<QString, Kind> kinds;  // file name → kind
    int n = 0;
    for (Kind kind : MediaFixtures::allKinds()) {
        if (kind == Kind::Midi || kind == Kind::Mpeg || kind == Kind::WaveXyz) continue;  // tested elsewhere
        const QString name = QStringLiteral("%1 track").arg(++n, 2, 10, QChar('0')) +
                             MediaFixtures::extensionOf(kind).toUpper();  // upper case counts too
        MediaFixtures::write(kind, dir + name, Seconds);
        kinds.insert(name, kind);
    }
    // Near misses of the extension rule: none is loaded.
    for (const char* name : {"notes.c", "clip.mp", "clip.m4", "song.fla", "flac", "name.", "cover.jpg"})
        TestEnv::writeFile(dir + name, "not media");

    GstPlayerDevice::Options o;
    o.audioSink = "fakesink sync=true";
    o.deliverFrames = true;
    GstPlayerDevice mplayer(o);
    o.deliverFrames = false;
    o.audioSink = "fakesink";
    o.lengthFromHeaders = true;
    GstPlayerDevice slave(o);
    MainWindowHarness h(&mplayer, &slave);
    h.currentPlayList()->model().clear();
    h.settings().ReadTimeInPlayList = true;
    h.settings().AutoStartPlay = true;
    h.settings().Loop = h.settings().Shuffle = h.settings().Reverse = h.settings().Intro = false;
    h.folderTimer().setInterval(0);
    h.ui().dirtree1->setDirectory(dir);
    ASSERT_EQ(h.fileList()->count(), kinds.size() + 7);

    h.actions().run("LOAD");
    const PlayListModel& m = h.currentPlayList()->model();
    ASSERT_EQ(m.count(), kinds.size());
    // The lengths come in the background.
    ASSERT_TRUE(waitUntil([&] { return !h.currentPlayList()->lengths().busy(); }, 60000));
    for (int i = 0; i < m.count(); ++i) {
        const QString name = QFileInfo(m.entry(i).Path).fileName();
        ASSERT_TRUE(kinds.contains(name)) << name.toStdString();
        EXPECT_NEAR(m.entry(i).LengthMs, MediaFixtures::expectedLengthMs(kinds[name], m.entry(i).Path, Seconds), 50)
            << name.toStdString();
    }
    EXPECT_TRUE(h.dialogs.asked.empty());

    // Each entry plays to its end and the next follows; films bring the video page forward.
    auto* surface = h.find<VideoSurface>("pnVIDEO");
    ASSERT_NE(surface, nullptr);
    for (int i = 0; i < m.count(); ++i) {
        const QString name = QFileInfo(m.entry(i).Path).fileName();
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(waitUntil([&] { return h.player()->playingItem() == i && mplayer.mode() == DeviceMode::Playing; },
                              15000));
        const bool film = MediaFixtures::bearsPictures(kinds[name]);
        EXPECT_EQ(h.ui().PageControl1->currentWidget() == h.ui().TabSheet3, film);
        if (film) {
            const int shown = surface->framesShown();
            EXPECT_TRUE(waitUntil([&] { return surface->framesShown() >= shown + 2 || h.player()->playingItem() != i; }));
            EXPECT_FALSE(surface->frame().isNull());
        }
        ASSERT_TRUE(waitUntil([&] { return h.player()->playingItem() != i || !h.player()->isPlaying(); }, 15000));
        if (i + 1 < m.count()) {
            ASSERT_TRUE(h.player()->isPlaying()) << "the list stopped before its end: "
                                           << (h.dialogs.asked.empty() ? "" : h.dialogs.asked.back().text.toStdString());
        }
    }
    EXPECT_TRUE(waitUntil([&] { return !h.player()->isPlaying(); }, 15000));
    EXPECT_TRUE(h.dialogs.asked.empty()) << h.dialogs.asked.front().text.toStdString();
}
