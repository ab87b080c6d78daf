// Continuous play through the real main window and the real GStreamer device into a private
// PulseAudio server's null sink, recorded from its monitor: one entry follows the other
// without a silence, and a stopped player leaves no stream playing on the server.
#include "frame/TForm1.h"
#include "platform/ClickLabel.h"
#include "platform/GstPlayerDevice.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/PulseServer.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The sample bytes of a PCM wave file and its format chunk.
struct Wave {
    QByteArray format, data;
};

Wave ReadWave(const QString& path) {
    const QByteArray bytes = TestEnv::readFile(path);
    Wave w;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const auto size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        if (id == "fmt ") w.format = bytes.mid(at + 8, size);
        if (id == "data") w.data = bytes.mid(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return w;
}

void WriteWave(const QString& path, const Wave& w) {
    const auto chunk = [](const char* id, const QByteArray& body) {
        QByteArray c(id, 4);
        quint32 size = qToLittleEndian(quint32(body.size()));
        c.append(reinterpret_cast<const char*>(&size), 4);
        return c + body;
    };
    const QByteArray body = QByteArray("WAVE") + chunk("fmt ", w.format) + chunk("data", w.data);
    TestEnv::writeFile(path, chunk("RIFF", body));
}

// Cuts one continuous tone of `seconds` into two wave files at a frame in its middle.
void WriteToneHalves(const QString& first, const QString& second, double seconds) {
    const QString whole = QFileInfo(first).absolutePath() + "/whole.wav";
    MediaFixtures::write(MediaFixtures::Kind::Wav, whole, seconds);
    const Wave w = ReadWave(whole);
    const qsizetype cut = (w.data.size() / 2) / 4 * 4;  // whole stereo 16-bit frames
    WriteWave(first, {w.format, w.data.left(cut)});
    WriteWave(second, {w.format, w.data.mid(cut)});
}

// LAME writes its header (Xing frame with encoder delay and padding) by default.
void EncodeMp3(const QString& wav, const QString& mp3) {
    QProcess lame;
    lame.start("lame", {"--quiet", "-b", "128", wav, mp3});
    ASSERT_TRUE(lame.waitForFinished(60000)) << "lame did not finish";
    ASSERT_EQ(lame.exitCode(), 0) << lame.readAllStandardError().toStdString();
}

class GaplessPlay : public testing::Test {
protected:
    GaplessPlay() {
        form().settings.Loop = form().settings.Shuffle = form().settings.Reverse = false;
        form().settings.Intro = false;
        QObject::connect(&model(), &QAbstractItemModel::dataChanged, [this](const QModelIndex& from, const QModelIndex&) {
            if (model().entry(from.row()).Image == ImagePlaying && (started.empty() || started.back() != from.row()))
                started.push_back(from.row());
        });
    }
    TForm1& form() { return harness_.form(); }
    PlayListModel& model() { return form().currentPlayList->model(); }
    QString mode() { return form().ui.stMode->text(); }
    void setFiles(const QStringList& paths) {
        std::vector<PlayListEntry> entries;
        for (const QString& path : paths) {
            PlayListEntry e;
            e.Description = QFileInfo(path).completeBaseName();
            e.Path = path;
            entries.push_back(e);
        }
        model().setEntries(entries);
    }
    bool anyStreamPlaying() { return pulse.sinkInputs().contains("Corked: no"); }
    /// Plays the list from its start to "Stoped" and returns what the sink's monitor heard.
    QByteArray recordWholeList() {
        pulse.startRecording();
        form().actions.run("PLAY");
        EXPECT_TRUE(harness_.dialogs.messages().isEmpty());
        EXPECT_TRUE(waitUntil([&] { return mode() == "Stoped"; }, 60000));
        // What the server still had in its buffers reaches the recorder too.
        waitUntil([&] { return !anyStreamPlaying(); }, 10000);
        QTest::qWait(300);
        return pulse.stopRecording();
    }

    PulseServer pulse;
    std::vector<int> started;  // the rows in the order they were marked as playing
    QString dir = TestEnv::makeTempDir("gapless");

    GstPlayerDevice device_{[this] {
        GstPlayerDevice::Options o;
        o.audioSink = pulse.sinkDescription();
        return o;
    }()};
    MainWindowHarness harness_{&device_};
};

}  // namespace

TEST_F(GaplessPlay, TwoWaveTonesFollowEachOtherWithoutASilence) {
    MediaFixtures::write(MediaFixtures::Kind::Wav, dir + "/one.wav", 1.5);
    MediaFixtures::write(MediaFixtures::Kind::Wav, dir + "/two.wav", 1.0);
    setFiles({dir + "/one.wav", dir + "/two.wav"});
    const QByteArray heard = recordWholeList();
    EXPECT_LT(LongestSilenceMs(heard), 30.0);
    EXPECT_NEAR(SoundSpanMs(heard), 2500, 60);  // both whole: nothing cut, nothing twice
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
    EXPECT_EQ(form().player->playOrderIndex(), 1);
    EXPECT_NEAR(model().entry(0).LengthMs, 1500, 30);
    EXPECT_NEAR(model().entry(1).LengthMs, 1000, 30);  // the new stream's, learned at its start
    EXPECT_EQ(model().entry(1).Image, ImageOrdinary);
}

TEST_F(GaplessPlay, TwoMp3HalvesOfOneToneJoinWithoutASilence) {
    WriteToneHalves(dir + "/a.wav", dir + "/b.wav", 3.0);
    EncodeMp3(dir + "/a.wav", dir + "/a.mp3");
    EncodeMp3(dir + "/b.wav", dir + "/b.mp3");
    setFiles({dir + "/a.mp3", dir + "/b.mp3"});
    const QByteArray heard = recordWholeList();
    // The encoder's delay and padding, trimmed by the LAME header, would be heard as a hole.
    EXPECT_LT(LongestSilenceMs(heard), 30.0);
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
}

TEST_F(GaplessPlay, NoStreamPlaysOnWhilePausedAfterStopOrAtTheEndOfTheOrder) {
    MediaFixtures::write(MediaFixtures::Kind::Wav, dir + "/tone.wav", 2.0);
    MediaFixtures::write(MediaFixtures::Kind::Wav, dir + "/short.wav", 0.5);
    setFiles({dir + "/tone.wav", dir + "/short.wav"});
    form().actions.run("PLAY");
    ASSERT_TRUE(waitUntil([&] { return anyStreamPlaying(); }, 20000)) << pulse.sinkInputs().toStdString();
    form().actions.run("PAUSE");
    EXPECT_TRUE(waitUntil([&] { return !anyStreamPlaying(); }, 10000)) << pulse.sinkInputs().toStdString();
    form().actions.run("PAUSE");
    EXPECT_TRUE(waitUntil([&] { return anyStreamPlaying(); }, 10000));
    form().actions.run("STOP");
    EXPECT_EQ(mode(), "Stoped");
    EXPECT_TRUE(waitUntil([&] { return !anyStreamPlaying(); }, 10000)) << pulse.sinkInputs().toStdString();

    // PLAY after STOP goes on with the next entry, to the end of the order (Loop off).
    form().actions.run("PLAY");
    ASSERT_TRUE(waitUntil([&] { return anyStreamPlaying(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return mode() == "Stoped"; }, 30000));
    EXPECT_TRUE(waitUntil([&] { return !anyStreamPlaying(); }, 10000)) << pulse.sinkInputs().toStdString();
    EXPECT_TRUE(harness_.dialogs.messages().isEmpty());
}
