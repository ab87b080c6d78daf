/*
 * Checks how a path is sorted into ordinary media, CD track or neither, how CD track names and
 * disc identities are converted, and that the extension and MIME type lists agree.
 * HasMediaExtension goes by the name alone, while the kind and RIFF checks also depend on what the
 * file holds, so the table cases write real files first. RIFF content makes a file playable even
 * under an unknown extension.
 */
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
    // Expected from IsRiffWave. It follows the first four bytes, which must be exactly "RIFF" in
    // upper case, except that an .avi name gives false even with that header.
    bool riffWave;
};

// The length is passed because the header contains zero bytes: built from the bare literal, the
// array would end after "RIFF\x24", 5 bytes instead of 16.
const QByteArray Riff("RIFF\x24\0\0\0WAVEfmt ", 16);

class MediaKindTable : public ::testing::TestWithParam<KindCase> {};
}  // namespace

TEST_P(MediaKindTable, ExtensionKindAndRiffTest) {
    const KindCase& c = GetParam();
    // A case name may bring its own folder, as "dir.name/file" does, so writeFile has to create
    // missing parents. The dot in that folder must not count as the start of an extension.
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
        KindCase{"song.MP4", "\0\0\0\x18" "ftypisom", true, MediaKindFile, false},
        KindCase{"song.MP4", Riff, true, MediaKindFile, true},
        KindCase{"album.flac", "fLaC", true, MediaKindFile, false},
        KindCase{"clip.mkv", Riff, true, MediaKindFile, true},  // RIFF decides for all but AVI
        KindCase{"clip.mp", "xx", false, MediaKindNone, false},
        KindCase{"clip.m", "xx", false, MediaKindNone, false},
        KindCase{"notes.c", "int main;", false, MediaKindNone, false},
        KindCase{"sound.av", Riff, false, MediaKindFile, true},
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

TEST(MediaKinds, TheWholeExtensionDecidesWithoutRegardToCase) {
    const struct { const char* name; bool media; } cases[] = {
        // the old kinds keep their results
        {"a.wav", true}, {"a.mid", true}, {"a.mpg", true}, {"a.mp3", true}, {"a.mp2", true},
        {"a.avi", true}, {"Track01.cda", true}, {"SONG.MP3", true}, {"Song.Mp3", true},
        // today's audio
        {"a.flac", true}, {"a.ogg", true}, {"a.oga", true}, {"a.opus", true}, {"a.m4a", true},
        {"a.aac", true}, {"a.wma", true}, {"a.aif", true}, {"a.aiff", true}, {"a.wv", true},
        // today's video
        {"a.webm", true}, {"a.mkv", true}, {"a.mp4", true}, {"a.m4v", true}, {"a.mov", true},
        {"a.ogv", true}, {"a.wmv", true},
        // upper and mixed case
        {"A.FLAC", true}, {"a.Flac", true}, {"a.OpUs", true}, {"CLIP.WEBM", true}, {"x.M4A", true},
        // near misses: parts of extensions, a bare dot, names without one
        {"a.o", false}, {"a.m4", false}, {"a.mp", false}, {"a.m", false}, {"notes.c", false},
        {"a.fla", false}, {"a.flacc", false}, {"a.og", false}, {"a.wa", false}, {"a.cd", false},
        {"a.", false}, {"flac", false}, {"a_flac", false}, {"a.flac.txt", false},
        {".mp3x", false}, {"a.mp3 ", false}, {"a.av", false},
        // the extension is the name's, not a folder's
        {"/music/a.flac/readme", false}, {"/music/mp3.folder/readme", false},
        {"/music/a.b/Song.Mp3", true}, {".flac", true},
    };
    // None of these files is created, so a result here can come only from the name.
    for (const auto& c : cases) EXPECT_EQ(HasMediaExtension(c.name), c.media) << c.name;
}

TEST(MediaKinds, ExtensionListsAndExtensionText) {
    // The first six entries have a fixed order, so a new extension has to go after them. The CD
    // track extension is kept out of MediaFileExtensions and is the one extra entry at the end of
    // MediaExtensions.
    const QStringList old{".WAV", ".MID", ".MPG", ".MP3", ".MP2", ".AVI"};
    EXPECT_EQ(MediaFileExtensions().mid(0, 6), old);
    EXPECT_EQ(MediaExtensions().last(), ".CDA");
    EXPECT_EQ(MediaExtensions().size(), MediaFileExtensions().size() + 1);
    for (const MediaFileType& t : MediaFileTypes()) {
        EXPECT_FALSE(t.mimeTypes.isEmpty()) << t.extension.toStdString();
        // Extensions are kept in upper case, the same form that UpperExtension returns, so the two
        // can be compared directly.
        EXPECT_EQ(t.extension, t.extension.toUpper());
        // Pictures or not: the MIME types say the same as the flag.
        for (const QString& mime : t.mimeTypes)
            EXPECT_EQ(mime.startsWith("video/"), t.video) << mime.toStdString();
    }
    EXPECT_TRUE(MediaMimeTypes().contains("audio/flac"));
    EXPECT_TRUE(MediaMimeTypes().contains("video/webm"));
    EXPECT_EQ(MediaMimeTypes().last(), "application/x-cda");
    EXPECT_EQ(MediaMimeTypes().count("audio/x-aiff"), 1);  // two extensions, one type
    EXPECT_EQ(UpperExtension("/music/a.b/Song.Mp3"), ".MP3");
    EXPECT_EQ(UpperExtension("/music/a.b/Song"), "");
    EXPECT_EQ(UpperExtension("archive.tar.gz"), ".GZ");
    // The result includes the dot, so a name ending in a dot gives "." and not the empty string
    // that a name without any dot gives.
    EXPECT_EQ(UpperExtension("/x/name."), ".");
}

TEST(MediaKinds, CdTrackNameNeedsNoFileButOthersMustBeReadable) {
    // A .cda name settles the kind before any file is opened. Any other name needs a look at the
    // content, so a missing song.mp3 throws although its extension is known.
    const QString missingTrack = TestEnv::home() + "/nowhere/Track03.cda";
    EXPECT_EQ(MediaKindOf(missingTrack), MediaKindCdTrack);
    const QString missing = TestEnv::home() + "/nowhere/song.mp3";
    EXPECT_THROW(IsRiffWave(missing), SonabelError);
    EXPECT_THROW(MediaKindOf(missing), SonabelError);
    // EXPECT_THROW does not hand over the exception, so the call is repeated here to read the
    // message, which must name the file.
    try {
        IsRiffWave(missing);
    } catch (const SonabelError& e) {
        EXPECT_TRUE(e.message().contains("song.mp3")) << e.message().toStdString();
    }
}

TEST(MediaKinds, CdTrackNumberFromCharactersSixAndSeven) {
    // The digits are taken by position in the file name, after the folders are dropped: characters
    // six and seven of "Track05.cda" are "05", giving 5. With "Track1.cda" the same positions hold
    // "1.", which is no number, and "Track" has nothing there at all.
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
    // The identity is read as an unsigned 32-bit decimal and written in hex without leading zeros:
    // 235491 is 3 * 65536 + 9 * 4096 + 7 * 256 + 227, hence 397E3. Text that is not a number as a
    // whole counts as 0, so "12ab" does not become 12. The largest value, 4294967295, would
    // overflow a signed 32-bit int.
    const struct { const char* identity; const char* id; } cases[] = {
        {"3371973", "3373C5"}, {"235491", "397E3"}, {"95824", "17650"},
        {"0", "0"}, {"", "0"}, {"not ready", "0"}, {"12ab", "0"}, {"4294967295", "FFFFFFFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(CdDiscId(c.identity), c.id) << c.identity;
}
