// A whole play list through the real main window and the real GStreamer device, on a null
// sink that runs in real time.
#include "frame/MainWindow.h"
#include "media/MediaHeaders.h"
#include "widgets/SeekSlider.h"
#include "widgets/ClickLabel.h"
#include "media/GstPlayerDevice.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/TimeFormat.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QTreeView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

TEST(PlayerMedia, ThreeWaveFilesPlayThroughInOrderAndTheirLengthsAreLearned) {
    GstPlayerDevice::Options options;
    options.audioSink = QStringLiteral("fakesink sync=true");
    GstPlayerDevice device(options);
    MainWindowHarness h(&device);
    h.settings().Loop = false;
    h.settings().Shuffle = false;
    h.settings().Reverse = false;
    h.settings().Intro = false;

    const QString dir = TestEnv::makeTempDir("wav");
    std::vector<PlayListEntry> entries;
    for (const char* name : {"one", "two", "three"}) {
        PlayListEntry e;
        e.Description = QString::fromLatin1(name);
        e.Path = dir + "/" + name + ".wav";
        MediaFixtures::write(MediaFixtures::Kind::Wav, e.Path, 1.0);
        entries.push_back(e);
    }
    PlayListModel& model = h.currentPlayList()->model();
    model.loadEntries(entries);  // as read from its file

    // The rows in the order they were marked as playing.
    std::vector<int> started;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex&) {
        if (model.entry(from.row()).Image == ImagePlaying &&
            (started.empty() || started.back() != from.row()))
            started.push_back(from.row());
    });

    h.actions().run("PLAY");
    ASSERT_TRUE(h.dialogs.messages().isEmpty()) << h.dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(h.ui().stMode->text(), "Playing");
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.ui().stMode->text() == "Stoped"; }, 10000));

    EXPECT_EQ(started, (std::vector<int>{0, 1, 2}));
    int total = 0;
    for (int row = 0; row < 3; ++row) {
        const PlayListEntry& e = model.entry(row);
        EXPECT_NEAR(e.LengthMs, 1000, 30) << row;
        EXPECT_EQ(model.data(model.index(row, PlayListModel::ColumnTime)).toString(),
                  FormatEntryTime(e.LengthMs));
        total += e.LengthMs;
    }
    EXPECT_EQ(model.totalPlayTimeMs(), total);
    EXPECT_EQ(h.ui().pnTotalPlayTime->text(), FormatTotalPlayTime(total));
    EXPECT_TRUE(h.currentPlayList()->model().modified());
    EXPECT_FALSE(h.player()->isPlaying());
    EXPECT_EQ(h.ui().stTime->text(), "00:00 of 00:00");
    EXPECT_TRUE(h.dialogs.messages().isEmpty());
}

namespace {
// The window with the real device on a null sink and `paths` as the play list, in plain
// continuous order.
struct RealPlayer {
    GstPlayerDevice device{[] {
        GstPlayerDevice::Options o;
        o.audioSink = QStringLiteral("fakesink sync=true");
        return o;
    }()};
    MainWindowHarness h{&device};
    MainWindow& form = h.form();

    explicit RealPlayer(const QStringList& paths, const QVector<int>& lengths) {
        h.settings().Loop = h.settings().Shuffle = h.settings().Reverse = h.settings().Intro = false;
        std::vector<PlayListEntry> entries;
        for (int i = 0; i < paths.size(); ++i) {
            PlayListEntry e;
            e.Description = QStringLiteral("entry %1").arg(i);
            e.Path = paths[i];
            e.LengthMs = lengths[i];
            entries.push_back(e);
        }
        h.currentPlayList()->model().loadEntries(entries);  // as read from its file
    }
    void selectRow(int row) {
        h.ui().PlayList->setCurrentIndex(h.ui().PlayList->model()->index(row, 0));
    }
};
}  // namespace

TEST(PlayerMedia, PlayWhilePausedResumesAndKeysOnThePausedSliderKeepTheEntryAndThePause) {
    const QString dir = TestEnv::makeTempDir("paused");
    const QString one = dir + "/one.wav", two = dir + "/two.wav";
    MediaFixtures::write(MediaFixtures::Kind::Wav, one, 3.0);
    MediaFixtures::write(MediaFixtures::Kind::Wav, two, 1.0);
    RealPlayer p({one, two}, {3000, 1000});
    p.selectRow(0);
    p.h.actions().run("PLAY");
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.device.position() >= 500; }, 10000));

    // PLAY resumes where the pause is, with the paused entry selected or nothing selected.
    for (bool selected : {true, false}) {
        p.h.actions().run("PAUSE");
        ASSERT_EQ(p.device.mode(), DeviceMode::Paused);
        const int pausedAt = p.device.position();
        ASSERT_GE(pausedAt, 500);
        if (!selected) p.h.ui().PlayList->clearSelection();
        p.h.actions().run("PLAY");
        EXPECT_EQ(p.device.mode(), DeviceMode::Playing) << selected;
        EXPECT_EQ(p.device.fileName(), one) << selected;
        EXPECT_GE(p.device.position(), pausedAt - 50) << selected;
        EXPECT_EQ(p.h.ui().stMode->text(), "Playing") << selected;
    }

    // Paused, the slider's keys move the place and keep the entry and the pause.
    p.h.actions().run("PAUSE");
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_End}) {
        QTest::keyClick(p.h.ui().Slider, key);
        QTest::qWait(400);  // several polls of the player timer
        EXPECT_EQ(p.h.player()->playingItem(), 0) << "key " << key;
        EXPECT_EQ(p.device.fileName(), one) << "key " << key;
        EXPECT_EQ(p.device.mode(), DeviceMode::Paused) << "key " << key;
        EXPECT_EQ(p.device.position(), p.h.ui().Slider->value()) << "key " << key;
    }
    EXPECT_EQ(p.device.position(), 3000);  // paused at the very end, and still on the entry
    EXPECT_TRUE(p.h.dialogs.messages().isEmpty()) << p.h.dialogs.messages().join('\n').toStdString();
}

TEST(PlayerMedia, AFileWhoseLengthWasMeasuredShortPlaysToItsEndOfStream) {
    // Two MP3 files joined: the first one's Xing header tells the length of half of it.
    const QString dir = TestEnv::makeTempDir("joined");
    const QString half = dir + "/half.mp3", joined = dir + "/joined.mp3", next = dir + "/next.wav";
    MediaFixtures::write(MediaFixtures::Kind::Mp3Xing, half, 1.5);
    TestEnv::writeFile(joined, TestEnv::readFile(half) + TestEnv::readFile(half));
    MediaFixtures::write(MediaFixtures::Kind::Wav, next, 0.5);
    const int measured = HeaderLengthMs(joined);
    ASSERT_LT(measured, 1700);
    RealPlayer p({joined, next}, {measured, 500});
    p.selectRow(0);
    p.h.actions().run("PLAY");
    int furthest = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (p.device.fileName() == joined && p.device.mode() == DeviceMode::Playing)
            furthest = std::max(furthest, p.device.position());
        return p.device.fileName() == next;
    }, 20000));
    EXPECT_GT(furthest, measured + 1000);  // the second half was played too
}

// Files whose headers give no length (a FLAC of 0 total samples, a WAV of data size 0) or too
// short a one (two MP3 files joined, the first one's Xing header telling its own half): the
// time box and the slider follow the sound to its end, and the entry and the list's total get
// the length it played, in the list as loaded without lengths.
TEST(PlayerMedia, FilesOfUnknownOrShortLengthShowTheirTimeAndTheirLengthReachesTheList) {
    using MediaFixtures::Kind;
    struct Case {
        const char* name;
        Kind kind;
        double seconds;  // of the file made from
        std::function<QByteArray(const QByteArray&)> made;
    };
    const Case cases[] = {
        {"FlacOfZeroTotalSamples", Kind::Flac, 3.0, [](const QByteArray& b) { return MediaFixtures::withoutFlacTotal(b); }},
        {"WavOfDataSizeZero", Kind::Wav, 3.0, [](const QByteArray& b) { return MediaFixtures::withWaveSizeZero(b, "data"); }},
        {"Mp3JoinedBehindAXingHeaderOfHalf", Kind::Mp3Xing, 1.5, [](const QByteArray& b) { return b + b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = TestEnv::makeTempDir("unknown");
        const QString source = dir + "/source" + MediaFixtures::extensionOf(c.kind);
        const QString path = dir + "/played" + MediaFixtures::extensionOf(c.kind);
        MediaFixtures::write(c.kind, source, c.seconds);
        TestEnv::writeFile(path, c.made(TestEnv::readFile(source)));
        const int whole = c.kind == Kind::Mp3Xing ? 2 * MediaFixtures::expectedLengthMs(c.kind, source, c.seconds)
                                                  : HeaderLengthMs(source);
        RealPlayer p({path}, {0});
        ASSERT_FALSE(p.h.currentPlayList()->model().modified());
        p.selectRow(0);
        p.h.actions().run("PLAY");
        ASSERT_TRUE(p.h.dialogs.messages().isEmpty()) << p.h.dialogs.messages().join('\n').toStdString();
        // Past 2 s, its time shows (not frozen at 0:00 or at the half's length) and the slider
        // is there.
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.h.ui().Slider->value() >= 2000; }, 10000))
            << p.h.ui().stTime->text().toStdString();
        EXPECT_TRUE(p.h.ui().stTime->text().startsWith(" 0:02 of  0:0")) << p.h.ui().stTime->text().toStdString();
        EXPECT_GE(p.h.ui().Slider->maximum(), 2000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.h.ui().stMode->text() == "Stoped"; }, 10000));
        const PlayListEntry& e = p.h.currentPlayList()->model().entry(0);
        EXPECT_NEAR(e.LengthMs, whole, 100);
        EXPECT_EQ(p.h.ui().pnTotalPlayTime->text(), FormatTotalPlayTime(e.LengthMs));
        EXPECT_TRUE(p.h.currentPlayList()->model().modified());
        EXPECT_TRUE(p.h.dialogs.messages().isEmpty());
    }
}
