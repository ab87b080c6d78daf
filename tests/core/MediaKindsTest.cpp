#include "core/MediaKinds.h"
#include "platform/Error.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
struct KindCase {
    const char* name;
    QByteArray content;
    bool hasMediaExtension;
    int kind;
    bool riffWave;
};

const QByteArray Riff("RIFF\x24\0\0\0WAVEfmt ", 16);

class MediaKindTable : public ::testing::TestWithParam<KindCase> {};
}  // namespace

TEST_P(MediaKindTable, ExtensionKindAndRiffTest) {
    const KindCase& c = GetParam();
    const QString path = TestEnv::makeTempDir("kinds") + "/" + c.name;
    TestEnv::writeFile(path, c.content);
    EXPECT_EQ(HasMediaExtension(path), c.hasMediaExtension) << c.name;
    EXPECT_EQ(MediaKindOf(path), c.kind) << c.name;
    EXPECT_EQ(IsRiffWave(path), c.riffWave) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MediaKindTable,
    ::testing::Values(
        KindCase{"song.mp3", "ID3", true, MediaKindFile, false},
        KindCase{"SONG.MP3", "ID3", true, MediaKindFile, false},
        KindCase{"Song.Mp3", "ID3", true, MediaKindFile, false},
        KindCase{"song.MP4", "ftypisom", false, MediaKindNone, false},
        KindCase{"song.MP4", Riff, false, MediaKindFile, true},
        KindCase{"clip.mp", "xx", true, MediaKindFile, false},
        KindCase{"clip.m", "xx", true, MediaKindFile, false},
        KindCase{"notes.c", "int main;", true, MediaKindCdTrack, false},
        KindCase{"noextension", "text", false, MediaKindNone, false},
        KindCase{"riffnoextension", Riff, false, MediaKindFile, true},
        KindCase{"sound.xyz", Riff, false, MediaKindFile, true},
        KindCase{"movie.avi", Riff, true, MediaKindFile, false},
        KindCase{"three.wav", "RIF", true, MediaKindFile, false},
        KindCase{"three.xyz", "RIF", false, MediaKindNone, false},
        KindCase{"zero.xyz", QByteArray("RI\0F", 4), false, MediaKindNone, false},
        KindCase{"lower.xyz", "riff....", false, MediaKindNone, false},
        KindCase{"Track05.cda", "", true, MediaKindCdTrack, false},
        KindCase{"dir.name/file", Riff, false, MediaKindFile, true}));

TEST(MediaKinds, ExtensionListsAndExtensionText) {
    EXPECT_EQ(MediaExtensions(), ".WAV.MID.MPG.MP3.MP2.AVI.CDA");
    EXPECT_EQ(UpperExtension("/music/a.b/Song.Mp3"), ".MP3");
    EXPECT_EQ(UpperExtension("/music/a.b/Song"), "");
    EXPECT_EQ(UpperExtension("archive.tar.gz"), ".GZ");
    EXPECT_FALSE(HasMediaExtension("/music/mp3.folder/readme"));
    EXPECT_TRUE(HasMediaExtension("/x/name."));  // "." alone occurs in the list
}

TEST(MediaKinds, CdTrackNameNeedsNoFileButOthersMustBeReadable) {
    const QString missingTrack = TestEnv::home() + "/nowhere/Track03.cda";
    EXPECT_EQ(MediaKindOf(missingTrack), MediaKindCdTrack);
    const QString missing = TestEnv::home() + "/nowhere/song.mp3";
    EXPECT_THROW(IsRiffWave(missing), SonabelError);
    EXPECT_THROW(MediaKindOf(missing), SonabelError);
    try {
        IsRiffWave(missing);
    } catch (const SonabelError& e) {
        EXPECT_TRUE(e.message().contains("song.mp3")) << e.message().toStdString();
    }
}

TEST(MediaKinds, CdTrackNumberFromCharactersSixAndSeven) {
    EXPECT_EQ(CdTrackNumber("Track05.cda"), 5);
    EXPECT_EQ(CdTrackNumber("/media/cdrom/Track12.cda"), 12);
    EXPECT_EQ(CdTrackNumber("Track01.CDA"), 1);
    for (const char* bad : {"Track1.cda", "Tr.cda", "TrackXY.cda", "Track"}) {
        EXPECT_THROW(CdTrackNumber(bad), SonabelError) << bad;
    }
    try {
        CdTrackNumber("Track1.cda");
        FAIL() << "no conversion error";
    } catch (const SonabelError& e) {
        EXPECT_EQ(e.message(), "'1.' is not a valid integer value");
    }
}

TEST(MediaKinds, CdDiscIdIsUpperHexOfTheDecimalIdentity) {
    const struct { const char* identity; const char* id; } cases[] = {
        {"3371973", "3373C5"}, {"235491", "397E3"}, {"95824", "17650"},
        {"0", "0"}, {"", "0"}, {"not ready", "0"}, {"12ab", "0"}, {"4294967295", "FFFFFFFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(CdDiscId(c.identity), c.id) << c.identity;
}
