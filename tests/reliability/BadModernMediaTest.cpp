// Broken files of today's formats through the real devices: a text file named .flac, Ogg files
// cut short, an MP4 file whose movie header (moov) is gone. Nothing hangs or crashes; what
// holds no sound is measured as 0 and fails its open with the device's own text.
#include "core/TSettings.h"
#include "platform/Error.h"
#include "media/GstPlayerDevice.h"
#include "playback/MediaStart.h"
#include "playlists/TrackInfo.h"
#include "support/MediaFixtures.h"
#include "support/MediaWait.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <cstdio>
#include <gtest/gtest.h>

using MediaFixtures::Kind;

namespace {
// Far above what any step takes on a good file; reaching it means a wait was not bounded.
constexpr int HangBoundMs = 2 * GstPlayerDevice::SyncWaitMs + 5000;

GstPlayerDevice::Options NullSink(bool lengthFromHeaders) {
    GstPlayerDevice::Options o;
    o.audioSink = QStringLiteral("fakesink sync=true");
    o.lengthFromHeaders = lengthFromHeaders;
    return o;
}

QByteArray Contents(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The file without its top-level box of `type` (and whatever follows it).
QByteArray CutAtBox(const QByteArray& mp4, const char* type) {
    qsizetype at = 0;
    while (at + 8 <= mp4.size()) {
        const quint32 size = qFromBigEndian<quint32>(mp4.constData() + at);
        if (mp4.mid(at + 4, 4) == type) return mp4.left(at);
        if (size < 8) break;
        at += size;
    }
    ADD_FAILURE() << "no " << type << " box";
    return mp4;
}

class BadModernMedia : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestEnv::makeTempDir("bad-modern");
        settings.ReadTimeInPlayList = true;
    }
    QString fixture(Kind kind) { return MediaFixtures::cached(kind, dir + "/good", 1.5); }
    QString write(const QString& name, const QByteArray& bytes) {
        TestEnv::writeFile(dir + "/" + name, bytes);
        return dir + "/" + name;
    }
    /// Measures and starts `path`, each within the bound; the open's error text, empty when
    /// it opened.
    QString measureAndStart(const QString& path, int* measured) {
        QElapsedTimer clock;
        clock.start();
        *measured = ProbeLength(slave, settings, path);
        EXPECT_EQ(slave.mode(), DeviceMode::NotReady);
        QString error;
        try {
            StartMediaFile(player, path);
        } catch (const SonabelError& e) {
            error = e.message();
            EXPECT_FALSE(error.trimmed().isEmpty());
            EXPECT_EQ(player.mode(), DeviceMode::NotReady);
        }
        EXPECT_LT(clock.elapsed(), HangBoundMs) << "a wait was not bounded";
        return error;
    }

    QString dir;
    TSettings settings;
    GstPlayerDevice player{NullSink(false)};
    GstPlayerDevice slave{NullSink(true)};
};
}  // namespace

TEST_F(BadModernMedia, WhatHoldsNoSoundIsMeasuredAsZeroAndFailsItsOpen) {
    const QByteArray ogg = Contents(fixture(Kind::Vorbis));
    const QByteArray mp4 = Contents(fixture(Kind::Mp4));
    const struct { const char* name; QByteArray bytes; } cases[] = {
        {"text.flac", "This is a text file, whatever its name says.\n"},
        {"cut in headers.ogg", ogg.left(200)},  // the first page whole, the next cut short
        {"no moov.mp4", CutAtBox(mp4, "moov")},
        {"no moov.m4a", CutAtBox(Contents(fixture(Kind::M4a)), "moov")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int measured = -1;
        const QString error = measureAndStart(write(c.name, c.bytes), &measured);
        EXPECT_EQ(measured, 0);
        EXPECT_FALSE(error.isEmpty()) << "the open succeeded";
        std::printf("%s: %s\n", c.name, qPrintable(error));
    }

    // The devices go on: a good file measures and plays.
    const QString flac = fixture(Kind::Flac);
    EXPECT_NEAR(ProbeLength(slave, settings, flac), 1500, 50);
    EXPECT_NEAR(StartMediaFile(player, flac), 1500, 50);
    EXPECT_TRUE(waitUntil([&] { return player.position() >= 200; }));
}

TEST_F(BadModernMedia, AnOggFileCutInItsSoundKeepsWhatIsThere) {
    const QByteArray ogg = Contents(fixture(Kind::Opus));
    int measured = -1;
    const QString error = measureAndStart(write("half.opus", ogg.left(ogg.size() / 2)), &measured);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The length of the pages that are whole: less than the file had, more than nothing.
    EXPECT_GT(measured, 300);
    EXPECT_LT(measured, 1300);
    EXPECT_NEAR(player.length(), measured, 50);
    ASSERT_TRUE(waitUntil([&] { return player.mode() == DeviceMode::Stopped; }, 5000));
    EXPECT_EQ(player.position(), player.length());
}
