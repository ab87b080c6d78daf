// The sequence where it meets the sound: through the real main window and the real GStreamer
// device into a private PulseAudio server's null sink, recorded from its monitor. A held
// slider lets no entry start under it, and every way the player shows "Stoped" — a missing
// file, a failed start, an introduction that ends the order — leaves nothing sounding.
#include "frame/MainWindow.h"
#include "media/GstPlayerDevice.h"
#include "widgets/SeekSlider.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/PulseServer.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class SequenceSound : public testing::Test {
protected:
    SequenceSound() {
        harness_.settings().Loop = harness_.settings().Shuffle = harness_.settings().Reverse = false;
        harness_.settings().Intro = false;
        QObject::connect(&model(), &QAbstractItemModel::dataChanged, [this](const QModelIndex& from, const QModelIndex&) {
            if (model().entry(from.row()).Image == ImagePlaying && (started.empty() || started.back() != from.row()))
                started.push_back(from.row());
        });
    }
    MainWindow& form() { return harness_.form(); }
    PlayListModel& model() { return harness_.currentPlayList()->model(); }
    QString mode() { return harness_.ui().stMode->text(); }
    /// Entries for the files named (in `dir`); each is a tone of `seconds`, but for names
    /// starting with "missing", and ".cda" names, written as empty files.
    void setFiles(const QStringList& names, double seconds) {
        std::vector<PlayListEntry> entries;
        for (const QString& name : names) {
            PlayListEntry e;
            e.Description = QFileInfo(name).completeBaseName();
            e.Path = dir + "/" + name;
            if (name.endsWith(".cda")) TestEnv::writeFile(e.Path, "");
            else if (!name.startsWith("missing"))
                MediaFixtures::write(MediaFixtures::Kind::Wav, e.Path, seconds);
            entries.push_back(e);
        }
        model().setEntries(entries);
    }
    void select(int row) {
        harness_.ui().PlayList->selectionModel()->setCurrentIndex(
            model().index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    bool anyStreamPlaying() { return pulse.sinkInputs().contains("Corked: no"); }
    /// The stream playing on the server goes quiet (its buffers played out) within a while.
    bool soundEnds() { return waitUntil([&] { return !anyStreamPlaying(); }, 4000); }
    void startRecording() {
        pulse.startRecording();
        QTest::qWait(500);  // the recorder's stream is up before the sound starts
    }
    QByteArray stopRecording() {
        soundEnds();
        QTest::qWait(300);  // what the server still had reaches the recorder
        return pulse.stopRecording();
    }

    PulseServer pulse;
    std::vector<int> started;  // the rows in the order they were marked as playing
    QString dir = TestEnv::makeTempDir("sequence");

    GstPlayerDevice device_{[this] {
        GstPlayerDevice::Options o;
        o.audioSink = pulse.sinkDescription();
        return o;
    }()};
    MainWindowHarness harness_{&device_};
};

}  // namespace

// The user grabs the thumb near the end, drags it to the very end and holds it there: the
// entry neither ends nor hands over under the hand; let go, it ends and the next ones play,
// each whole.
TEST_F(SequenceSound, HoldingTheThumbAtTheEndStartsNothingUntilTheRelease) {
    setFiles({"one.wav", "two.wav", "three.wav"}, 1.0);
    harness_.actions().run("PLAY");
    ASSERT_TRUE(waitUntil([&] { return anyStreamPlaying(); }, 20000)) << pulse.sinkInputs().toStdString();
    SeekSlider* slider = harness_.ui().Slider;
    slider->setValue(slider->maximum() - 200);  // where the user grabs the thumb
    emit slider->SliderMouseDown(Qt::LeftButton);
    slider->setValue(slider->maximum());
    emit slider->SliderMouseMove(Qt::LeftButton);
    QTest::qWait(1500);  // held at the end for longer than the next entry lasts
    emit slider->SliderMouseMove(Qt::LeftButton);
    QTest::qWait(500);
    EXPECT_EQ(started, std::vector<int>{0});
    EXPECT_EQ(harness_.player()->playingItem(), 0);
    EXPECT_EQ(device_.fileName(), dir + "/one.wav");

    startRecording();
    emit slider->SliderMouseUp(Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return mode() == "Stoped"; }, 30000)) << mode().toStdString();
    const QByteArray heard = stopRecording();
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(SoundSpanMs(heard), 2000, 150);  // "two" and "three" whole, one after the other
    EXPECT_TRUE(harness_.dialogs.messages().isEmpty()) << harness_.dialogs.messages().join('|').toStdString();
}

// PLAY on a selected entry whose file is gone, and "Play next" onto one: the player shows
// "Stoped", the entry before it is silent and the message names the file; STOP then finds
// nothing to stop.
TEST_F(SequenceSound, AMissingEntryStopsTheSoundOfTheEntryBefore) {
    for (const char* way : {"PLAY", "PLAYNEXT"}) {
        SCOPED_TRACE(way);
        harness_.dialogs.asked.clear();
        setFiles({"tone.wav", "missing.wav", "after.wav"}, 12.0);
        select(0);
        harness_.actions().run("PLAY");
        ASSERT_TRUE(waitUntil([&] { return anyStreamPlaying(); }, 20000)) << pulse.sinkInputs().toStdString();
        if (QString(way) == "PLAY") select(1);
        else harness_.ui().PlayList->selectionModel()->clearSelection();
        harness_.actions().run(way);
        EXPECT_EQ(mode(), "Stoped");
        EXPECT_TRUE(soundEnds()) << pulse.sinkInputs().toStdString();
        EXPECT_FALSE(harness_.player()->isPlaying());
        QTest::qWait(600);  // a poll or two: nothing moves on
        EXPECT_EQ(mode(), "Stoped");
        EXPECT_FALSE(anyStreamPlaying());
        EXPECT_EQ(harness_.dialogs.messages(),
                  QStringList{"The specified file cannot be found: \"" + dir + "/missing.wav\"."});
    }
}

// A ".cda" name without a track number fails to start: the error is shown once, the entry
// before is silent, nothing moves on to the entry after it, and STOP stops.
TEST_F(SequenceSound, ACdTrackNameWithoutANumberStopsTheSequenceAtIt) {
    setFiles({"short.wav", "Track.cda", "after.wav"}, 0.5);
    harness_.actions().run("PLAY");
    ASSERT_TRUE(waitUntil([&] { return !harness_.dialogs.messages().isEmpty(); }, 20000));
    QTest::qWait(1500);  // several polls: nothing steps on behind the error
    EXPECT_EQ(harness_.dialogs.messages().size(), 1) << harness_.dialogs.messages().join('|').toStdString();
    EXPECT_EQ(started, std::vector<int>{0});
    EXPECT_EQ(mode(), "Stoped");
    EXPECT_FALSE(anyStreamPlaying());
    harness_.actions().run("STOP");
    EXPECT_EQ(mode(), "Stoped");
    EXPECT_FALSE(anyStreamPlaying());
    EXPECT_NE(device_.mode(), DeviceMode::Playing);
}

// Intro mode, Continuous off: the last entry's introduction ends the order, and its sound
// with it; no close question follows.
TEST_F(SequenceSound, TheLastIntroductionEndsTheSound) {
    harness_.settings().Intro = true;
    harness_.introTimer().setInterval(700);
    setFiles({"first.wav", "last.wav"}, 12.0);
    harness_.actions().run("PLAY");
    ASSERT_TRUE(waitUntil([&] { return started.size() == 2; }, 20000));
    QTest::qWait(1500);  // the last introduction is over, the entry far from its end
    EXPECT_EQ(mode(), "Stoped");
    EXPECT_FALSE(harness_.player()->isPlaying());
    EXPECT_TRUE(soundEnds()) << pulse.sinkInputs().toStdString();
    startRecording();
    QTest::qWait(1000);
    EXPECT_EQ(SoundSpanMs(stopRecording()), 0);  // nothing sounds on
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
    EXPECT_TRUE(form().close());
    EXPECT_TRUE(harness_.dialogs.asked.empty());  // nothing plays: the close does not ask
}
