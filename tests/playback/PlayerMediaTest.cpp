// A whole play list through the real main window and the real GStreamer device, on a null
// sink that runs in real time.
#include "frame/TForm1.h"
#include "platform/ClickLabel.h"
#include "platform/GstPlayerDevice.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/TimeFormat.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

TEST(PlayerMedia, ThreeWaveFilesPlayThroughInOrderAndTheirLengthsAreLearned) {
    GstPlayerDevice::Options options;
    options.audioSink = QStringLiteral("fakesink sync=true");
    GstPlayerDevice device(options);
    MainWindowHarness h(&device);
    TForm1& form = h.form();
    form.settings.Loop = false;
    form.settings.Shuffle = false;
    form.settings.Reverse = false;
    form.settings.Intro = false;

    const QString dir = TestEnv::makeTempDir("wav");
    std::vector<PlayListEntry> entries;
    for (const char* name : {"one", "two", "three"}) {
        PlayListEntry e;
        e.Description = QString::fromLatin1(name);
        e.Path = dir + "/" + name + ".wav";
        MediaFixtures::write(MediaFixtures::Kind::Wav, e.Path, 1.0);
        e.TimeText = FormatEntryTime(0);
        entries.push_back(e);
    }
    PlayListModel& model = form.currentPlayList->model();
    model.setEntries(entries);
    form.state.PlayListModified = false;

    // The rows in the order they were marked as playing.
    std::vector<int> started;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex&) {
        if (model.entry(from.row()).Image == ImagePlaying &&
            (started.empty() || started.back() != from.row()))
            started.push_back(from.row());
    });

    form.actions.run("PLAY");
    ASSERT_TRUE(h.dialogs.messages().isEmpty()) << h.dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(form.ui.stMode->text(), "Playing");
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.ui.stMode->text() == "Stoped"; }, 10000));

    EXPECT_EQ(started, (std::vector<int>{0, 1, 2}));
    int total = 0;
    for (int row = 0; row < 3; ++row) {
        const PlayListEntry& e = model.entry(row);
        EXPECT_NEAR(e.LengthMs, 1000, 30) << row;
        EXPECT_EQ(e.TimeText, FormatEntryTime(e.LengthMs));
        total += e.LengthMs;
    }
    EXPECT_EQ(model.totalPlayTimeMs(), total);
    EXPECT_EQ(form.ui.pnTotalPlayTime->text(), FormatTotalPlayTime(total));
    EXPECT_TRUE(form.state.PlayListModified);
    EXPECT_FALSE(form.player->isPlaying());
    EXPECT_EQ(form.ui.stTime->text(), "00:00 of 00:00");
    EXPECT_TRUE(h.dialogs.messages().isEmpty());
}
