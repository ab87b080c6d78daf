/*
 * Checks ProbeLength, which measures a media file in milliseconds, and ReadCdTitles, which looks
 * up a disc's titles in cdplayer.ini. The length tests run cached fixtures through devices with a
 * fake sink and compare header lengths with what a full open reports. The title tests write a
 * small database into a temporary folder and compare the three strings returned.
 */
#include "core/TSettings.h"
#include "platform/Error.h"
#include "media/GstPlayerDevice.h"
#include "media/MediaHeaders.h"
#include "playlists/TrackInfo.h"
#include "support/MediaFixtures.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using MediaFixtures::Kind;

namespace {
constexpr double Seconds = 1.5;  // the same files as the device tests

QString Fixture(Kind kind) { return MediaFixtures::cached(kind, TestEnv::home() + "/media", Seconds); }

GstPlayerDevice::Options Slave(bool fromHeaders) {
    GstPlayerDevice::Options o;
    o.audioSink = "fakesink";
    o.lengthFromHeaders = fromHeaders;
    return o;
}

TSettings Measuring(bool on) {
    TSettings s;
    s.ReadTimeInPlayList = on;
    return s;
}
}  // namespace

TEST(ProbeLength, EveryFormatMeasuresWhatAFullOpenReports) {
    GstPlayerDevice slave(Slave(true));
    GstPlayerDevice full(Slave(false));
    for (Kind kind : MediaFixtures::allKinds()) {
        const QString path = Fixture(kind);
        const int probed = ProbeLength(slave, Measuring(true), path);
        full.setFileName(path);
        full.open();
        EXPECT_NEAR(probed, full.length(), 50) << path.toStdString();
        EXPECT_NEAR(probed, MediaFixtures::expectedLengthMs(kind, path, Seconds), 50) << path.toStdString();
        // The next pass measures with the same slave, so it has to be closed again each time.
        EXPECT_EQ(slave.mode(), DeviceMode::NotReady) << "the slave is closed after measuring";
    }
}

TEST(ProbeLength, TodaysFormatsAreMeasuredFromTheirOwnHeaders) {
    // Read from the headers: no pipeline is built, nothing is decoded.
    for (Kind kind : {Kind::Flac, Kind::Vorbis, Kind::OggFlac, Kind::Opus, Kind::M4a, Kind::Aac, Kind::Wma,
                      Kind::Aiff, Kind::WavPack, Kind::WebM, Kind::Mkv, Kind::Mp4, Kind::M4v,
                      Kind::Mov, Kind::Ogv, Kind::Wmv}) {
        const QString path = Fixture(kind);
        EXPECT_NEAR(HeaderLengthMs(path), Seconds * 1000, 50) << path.toStdString();
    }
}

TEST(ProbeLength, OffNotMediaAndUndecodableGiveZero) {
    GstPlayerDevice slave(Slave(true));
    // The file is a good one, so the 0 comes from the switched-off setting.
    EXPECT_EQ(ProbeLength(slave, Measuring(false), Fixture(Kind::Wav)), 0);

    const QString dir = TestEnv::makeTempDir("probe");
    TestEnv::writeFile(dir + "/noise.mp3", QByteArray(4000, 'z'));
    // The RIFF size says 16 bytes but 8 follow, with no fmt or data chunk. The explicit length
    // keeps the zero bytes from ending the array early.
    TestEnv::writeFile(dir + "/fake.wav", QByteArray("RIFF\x10\0\0\0WAVEjunk", 16));
    TestEnv::writeFile(dir + "/readme.txt", "text");
    EXPECT_EQ(ProbeLength(slave, Measuring(true), dir + "/noise.mp3"), 0);
    EXPECT_EQ(ProbeLength(slave, Measuring(true), dir + "/fake.wav"), 0);
    EXPECT_EQ(ProbeLength(slave, Measuring(true), dir + "/readme.txt"), 0);
    // A CD track is never measured, and its file need not exist.
    EXPECT_EQ(ProbeLength(slave, Measuring(true), dir + "/Track01.cda"), 0);
    EXPECT_EQ(slave.mode(), DeviceMode::NotReady);
}

TEST(ProbeLength, AFileThatCannotBeReadIsAnError) {
    GstPlayerDevice slave(Slave(true));
    // Unlike the missing .cda above, a missing .mp3 throws instead of giving 0, which would look
    // like a file without sound.
    EXPECT_THROW(ProbeLength(slave, Measuring(true), TestEnv::home() + "/vanished.mp3"), SonabelError);
}

namespace {
// Three tracks; the image's identity is 00:02:00 + 00:03:15 + 00:04:00 = 2319 = 0x90F.
struct CdTitlesCase {
    const char* ini;
    // Counted from 1, while the ini keys count from 0: track 3 reads key 2.
    int track;
    const char* trackTitle;
    const char* discTitle;
    const char* artist;
};
}  // namespace

TEST(ReadCdTitles, DatabaseCases) {
    // The lengths put the track starts at 2 s, 3.2 s and 4 s. Taken as seconds times 256 plus
    // frames, at 75 frames a second, they give 512 + 783 + 1024 = 2319, since 3.2 s is 3 seconds
    // and 15 frames. Changing either of the first two lengths changes the section name the rows
    // need.
    const QString cue = MediaFixtures::writeCdImage(TestEnv::makeTempDir("cd"), {1.2, 0.8, 1.0});
    GstPlayerDevice cd(Slave(false));
    cd.setCdSource(cue);
    ASSERT_EQ(cd.cdIdentity(), "2319");
    const CdTitlesCase cases[] = {
        {"[90F]\r\n0=Intro\r\ntitle=Live\r\nartist=Band\r\n", 1, "Intro", "Live", "Band"},
        {"[90f]\r\nTITLE=Live\r\nArtist=Band\r\n1=Second\r\n", 1, "", "Live", "Band"},
        {"[90F]\r\n0=Intro\r\n", 1, "Intro", "Untitled", "Unknown"},
        {"[90F]\r\n0=Intro\r\n2=Third\r\n", 3, "Third", "Untitled", "Unknown"},
        {"[17650]\r\n0=Other disc\r\n", 1, "", "Untitled", "Unknown"},
        {nullptr, 1, "", "Untitled", "Unknown"},  // no database at all
    };
    for (const auto& c : cases) {
        // A fresh folder for each row keeps one row's database from answering the next, above all
        // the row without a file.
        const QString windowsDir = TestEnv::makeTempDir("windows");
        if (c.ini) TestEnv::writeFile(windowsDir + "/cdplayer.ini", c.ini);
        const CdTitles titles = ReadCdTitles(cd, windowsDir, c.track);
        EXPECT_EQ(titles.trackTitle, c.trackTitle) << (c.ini ? c.ini : "none");
        EXPECT_EQ(titles.discTitle, c.discTitle);
        EXPECT_EQ(titles.artist, c.artist);
    }
}

TEST(ReadCdTitles, NoDiscReadsSectionZero) {
    GstPlayerDevice cd(Slave(false));
    // This cue file is never written. The lookup then uses section 0 instead of failing, and a key
    // missing there still gets its default.
    cd.setCdSource(TestEnv::home() + "/no-disc.cue");
    const QString windowsDir = TestEnv::makeTempDir("windows");
    TestEnv::writeFile(windowsDir + "/cdplayer.ini", "[0]\r\n0=Nothing\r\nartist=Nobody\r\n");
    const CdTitles titles = ReadCdTitles(cd, windowsDir, 1);
    EXPECT_EQ(titles.trackTitle, "Nothing");
    EXPECT_EQ(titles.discTitle, "Untitled");
    EXPECT_EQ(titles.artist, "Nobody");
}
