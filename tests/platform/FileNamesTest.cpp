// Lossless file names: any bytes in, the same bytes out; shown, named and handed on as URLs.
#include "platform/FileNames.h"
#include "platform/RegularFile.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

TEST(FileNames, AnyBytesComeBackAsTheyWere) {
    const struct {
        QByteArray bytes;
        bool raw;             // holds bytes that are not UTF-8
        const char* escaped;  // as a message names it
    } cases[] = {
        {"plain.wav", false, "plain.wav"},
        {"caf\xc3\xa9 \xf0\x9f\x8e\xb5.mp3", false, "caf\xc3\xa9 \xf0\x9f\x8e\xb5.mp3"},  // é, 🎵
        {"\xef\xbb\xbf" "bom", false, "\xef\xbb\xbf" "bom"},                 // a leading BOM stays
        {"caf\xe9.wav", true, "caf\\xE9.wav"},                               // Latin-1
        {"x\xc3", true, "x\\xC3"},                                           // cut off at the end
        {"\xc3\x28", true, "\\xC3("},                                        // bad continuation
        {"\xc0\xaf", true, "\\xC0\\xAF"},                                    // overlong "/"
        {"\xed\xa0\x80", true, "\\xED\\xA0\\x80"},                           // a surrogate
        {"\xf4\x90\x80\x80", true, "\\xF4\\x90\\x80\\x80"},                  // past U+10FFFF
        {"\xff\xfe", true, "\\xFF\\xFE"},
        // U+102082: its low surrogate, U+DC82, lies among those that keep a byte (found by fuzzing).
        {"\xf4\x82\x82\x82.mp3", false, "\xf4\x82\x82\x82.mp3"},
        {"\xf4\x82\x82\x82\x82", true, "\xf4\x82\x82\x82\\x82"},
    };
    for (const auto& c : cases) {
        const QString text = FileNames::decode(c.bytes);
        EXPECT_EQ(FileNames::encode(text), c.bytes) << c.bytes.toHex().constData();
        EXPECT_EQ(FileNames::holdsRawBytes(text), c.raw) << c.bytes.toHex().constData();
        // (Compared as UTF-8: QString::fromUtf8 would drop the BOM.)
        EXPECT_EQ(FileNames::escaped(text).toUtf8(), QByteArray(c.escaped)) << c.bytes.toHex().constData();
        if (!c.raw) {
            EXPECT_EQ(text.toUtf8(), c.bytes);
        }
        // Shown with one U+FFFD per byte that is not text.
        EXPECT_EQ(FileNames::shown(text).count(QChar::ReplacementCharacter),
                  c.raw ? FileNames::escaped(text).count("\\x") : 0);
        const QString path = "/music/" + text;
        EXPECT_EQ(FileNames::pathOfUrl(FileNames::fileUrl(path)), path) << c.bytes.toHex().constData();
    }
    EXPECT_EQ(FileNames::fileUrl(FileNames::decode("/m/caf\xe9 1.wav")).toEncoded(),
              "file:///m/caf%E9%201.wav");
    EXPECT_EQ(FileNames::pathOfUrl(QUrl("http://example.invalid/a.mp3")), "");
}

TEST(FileNames, FilesAreFoundAndReadByTheirOwnBytes) {
    const QByteArray dir = TestEnv::makeTempDir("names").toUtf8() + "/";
    TestEnv::writeFileAt(dir + "caf\xe9.wav", "RIFF");
    const QString odd = FileNames::decode(dir + "caf\xe9.wav");
    const QString lossy = QString::fromUtf8(dir + "caf\xe9.wav");  // Qt's decoding
    EXPECT_TRUE(FileNames::exists(odd));
    EXPECT_TRUE(FileNames::isFile(odd));
    EXPECT_TRUE(FileNames::existsOrLink(odd));
    EXPECT_FALSE(FileNames::exists(lossy));
    EXPECT_FALSE(FileNames::isFile(FileNames::decode(dir)));
    QFile file;
    ASSERT_TRUE(OpenRegularFile(file, odd));
    EXPECT_EQ(file.readAll(), "RIFF");
    QFile none;
    EXPECT_FALSE(OpenRegularFile(none, lossy));
}

// A NUL ends a name where the system reads it: a path holding one must name nothing, neither
// the file before it nor the folder it cuts to (a dropped "file:///m/t1.wav%00.mp3" or
// "file:///m/media%00/x.mp3").
TEST(FileNames, APathHoldingANulNamesNothing) {
    const QString dir = TestEnv::makeTempDir("nul") + "/";
    TestEnv::writeFile(dir + "t1.wav", "RIFF");
    const QString nul(QChar(0));
    for (const QString& path : {dir + "t1.wav" + nul + ".mp3", dir + nul + "/x.mp3", dir + nul}) {
        SCOPED_TRACE(FileNames::escaped(path).replace(nul, "\\0").toStdString());
        EXPECT_FALSE(FileNames::exists(path));
        EXPECT_FALSE(FileNames::existsOrLink(path));
        EXPECT_FALSE(FileNames::isFile(path));
        EXPECT_FALSE(FileNames::isFolder(path));
        EXPECT_EQ(FileNames::sizeOf(path), -1);
    }
}
