/*
 * Pins down how IniFile reads and rewrites ini text, by feeding it exact bytes and comparing the
 * values or bytes that come out. A typical test puts bytes on disk with writeIni, opens an IniFile
 * on that path, changes it in memory, and then looks at toBytes() or, after save(), at the file
 * itself. A second IniFile on the same path shows what really reached the disk, since the first
 * could answer from memory. Many reads pass a default such as "?" or -5 that the data does not
 * hold, so a fallback cannot pass for a stored value. The tests share no IniFile object.
 */
#include "platform/IniFile.h"

#include "platform/Error.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

#include <QFile>
#include <gtest/gtest.h>


namespace {
// Takes bytes and not a QString, so that a test decides line ends, byte-order marks and encoding
// itself.
QString writeIni(const QByteArray& bytes) {
    const QString path = TestEnv::makeTempDir("ini") + "/test.ini";
    TestEnv::writeFile(path, bytes);
    return path;
}
}  // namespace

TEST(IniFile, LooksUpSectionsAndKeysWithoutRegardToCaseAndTrimsBlanks) {
    // Blanks and tabs stand in each place where they must be dropped: before a key, on both sides
    // of the equals sign, after a value and inside the brackets.
    const IniFile ini(writeIni("[Main]\r\n  Title =  Rock  \r\n\tCOUNT\t=\t2\r\n[ Other ]\r\nx=1\r\n"));
    EXPECT_EQ(ini.readString("main", "title", "?"), "Rock");
    EXPECT_EQ(ini.readString("MAIN", "TiTlE", "?"), "Rock");
    EXPECT_EQ(ini.readInteger("Main", "count", -1), 2);
    EXPECT_EQ(ini.readString("other", "X", "?"), "1");
    EXPECT_EQ(ini.readString("Main", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("Nowhere", "Title", "dflt"), "dflt");
    EXPECT_TRUE(ini.sectionExists("OTHER"));
    EXPECT_FALSE(ini.sectionExists("Items"));
}

TEST(IniFile, FirstMatchWinsForDuplicateKeysAndSections) {
    const IniFile ini(writeIni("[A]\r\nk=first\r\nK=second\r\n[a]\r\nk=third\r\nonly=later\r\n"));
    EXPECT_EQ(ini.readString("A", "k", "?"), "first");
    EXPECT_EQ(ini.readString("A", "only", "none"), "none");  // the later duplicate is not read
    // The two headers count as one section, listed in the spelling of the first. Its key list
    // likewise holds "k" once, without "K" and without "only" from the second copy.
    EXPECT_EQ(ini.sections(), QStringList{"A"});
    EXPECT_EQ(ini.keys("a"), QStringList{"k"});
}

TEST(IniFile, ReadsQuotedEmptyAndValuelessKeysAsTheOldFunctionsDo) {
    const IniFile ini(writeIni("[S]\nq=\"  spaced  \"\nsingle='x'\nodd=\"open\nempty=\nbare\n; note=1\n"));
    // A matching pair of quotes is taken off after the outer trimming, so the two blanks on each
    // side inside the quotes survive.
    EXPECT_EQ(ini.readString("S", "q", "?"), "  spaced  ");
    EXPECT_EQ(ini.readString("S", "single", "?"), "x");
    // A quote without a partner is part of the value and stays.
    EXPECT_EQ(ini.readString("S", "odd", "?"), "\"open");
    EXPECT_EQ(ini.readString("S", "empty", "?"), "");
    // A line without an equals sign still defines its key: the result is the empty text, not the
    // default.
    EXPECT_EQ(ini.readString("S", "bare", "?"), "");
    EXPECT_EQ(ini.readString("S", "; note", "?"), "?");  // comments are no keys
}

TEST(IniFile, ReadsDecimalAndHexIntegersAndFallsBackForJunk) {
    const IniFile ini(writeIni("[N]\r\n"
                               "dec=225000\r\nneg=-12\r\nplus=+7\r\nhex=0x1F\r\nHEX=0XfF\r\n"
                               "min=-2147483648\r\nbig=2147483648\r\nwide=0xFFFFFFFF\r\n"
                               "wider=0x100000000\r\njunk=12abc\r\nword=abc\r\nempty=\r\n"
                               "prefix=0x\r\nbadhex=0xZZ\r\nspace=1 2\r\n"));
    struct Case { const char* key; int expected; };
    // An expected -5 is the default passed below, so it means "not a number that fits". Decimals
    // must fit a signed 32-bit int: -2147483648 passes, 2147483648 is one too many. Hex may fill
    // all 32 bits and is taken as a bit pattern, so 0xFFFFFFFF gives -1, while 0x100000000 needs a
    // 33rd bit and falls back. Trailing text is not ignored either: 12abc does not read as 12.
    for (const Case& c : {Case{"dec", 225000}, Case{"neg", -12}, Case{"plus", 7}, Case{"hex", 31},
                          Case{"min", INT32_MIN}, Case{"big", -5}, Case{"wide", -1},
                          Case{"wider", -5}, Case{"junk", -5}, Case{"word", -5},
                          Case{"empty", -5}, Case{"prefix", -5}, Case{"badhex", -5},
                          Case{"space", -5}, Case{"missing", -5}})
        EXPECT_EQ(ini.readInteger("N", c.key, -5), c.expected) << c.key;
    // Keys are case-insensitive: "HEX" is a duplicate of "hex" and never read.
    EXPECT_EQ(ini.readInteger("N", "HEX", 0), 31);
}

TEST(IniFile, ReadsValuesUpTo2047Characters) {
    const QByteArray longValue(5000, 'v');
    const IniFile ini(writeIni("[L]\r\nlong=" + longValue + "\r\nexact=" + QByteArray(2047, 'e') +
                               "\r\n"));
    // 5000 characters come back cut to the first 2047, not refused; the next check has a value of
    // just that length and must lose nothing.
    EXPECT_EQ(ini.readString("L", "long", "").size(), 2047);
    EXPECT_EQ(ini.readString("L", "exact", ""), QString(2047, 'e'));
}

TEST(IniFile, MissingFileReadsEmptyAndSavesOnlyWhatWasWritten) {
    const QString path = TestEnv::makeTempDir("ini") + "/new.ini";
    IniFile ini(path);
    // Opening a path with no file behind it is no error; the object starts empty and save()
    // creates the file.
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_EQ(ini.readInteger("Main", "Count", 0), 0);
    ini.writeString("Main", "Title", "Rock");
    ini.writeInteger("Main", "Count", 2);
    ini.writeString("Items", "0", "a");
    ini.save();
    // Sections and keys appear in the order they were first written, with no blanks around the
    // equals sign and no empty line between sections.
    EXPECT_EQ(TestEnv::readFile(path), "[Main]\r\nTitle=Rock\r\nCount=2\r\n[Items]\r\n0=a\r\n");
}

TEST(IniFile, RewriteKeepsBlankLinesCommentsAndOtherSections) {
    const QByteArray original =
        "; written by hand\r\n"
        "[Main]\r\n"
        "Title=Old\r\n"
        "Extra = kept  \r\n"
        "\r\n"
        "; about the items\r\n"
        "[Other]\r\n"
        "x=1\n"  // a bare LF line end comes back as CR LF
        "\r\n"
        "[Last]\r\n"
        "y=2\r\n";
    const QString path = writeIni(original);
    IniFile ini(path);
    ini.writeString("main", "title", "New");  // replaces the line, keeps the file's spelling
    ini.writeString("Main", "Added", "3");    // after the last key, before the blank line
    ini.writeString("Fresh", "k", "v");       // a new section at the end of the file
    ini.save();
    // Lines that were not written to keep their inner and trailing blanks, as "Extra = kept  "
    // shows; just their line ends are made uniform.
    EXPECT_EQ(TestEnv::readFile(path),
              "; written by hand\r\n"
              "[Main]\r\n"
              "Title=New\r\n"
              "Extra = kept  \r\n"
              "Added=3\r\n"
              "\r\n"
              "; about the items\r\n"
              "[Other]\r\n"
              "x=1\r\n"
              "\r\n"
              "[Last]\r\n"
              "y=2\r\n"
              "[Fresh]\r\n"
              "k=v\r\n");
    const IniFile again(path);
    EXPECT_EQ(again.readString("MAIN", "added", "?"), "3");
    EXPECT_EQ(again.readString("Main", "Title", "?"), "New");
}

TEST(IniFile, WriteReplacesOnlyTheFirstOfDuplicateKeys) {
    const QString path = writeIni("[A]\r\nk=1\r\nk=2\r\n");
    IniFile ini(path);
    ini.writeString("A", "K", "9");
    // toBytes() shows the changes before any save. The key was given as "K", yet the line keeps
    // the "k" it had in the file.
    EXPECT_EQ(ini.toBytes(), "[A]\r\nk=9\r\nk=2\r\n");
    EXPECT_EQ(ini.readString("A", "k", "?"), "9");
    ini.writeString("a", "k", " 10 ");  // again: the index follows the newest line
    EXPECT_EQ(ini.toBytes(), "[A]\r\nk=\" 10 \"\r\nk=2\r\n");  // quoted to keep its blanks
    EXPECT_EQ(ini.readString("A", "K", "?"), " 10 ");
    // The blanks inside the quotes belong to the text but do not stop the number from being read.
    EXPECT_EQ(ini.readInteger("A", "K", -1), 10);
}

TEST(IniFile, ThousandsOfKeysInInterleavedSectionsReadBackAfterSave) {
    const QString path = TestEnv::makeTempDir("ini") + "/many.ini";
    IniFile ini(path);
    // Each round adds to three sections in turn, so a new line for Items goes in ahead of the
    // lines of Time and Descr. Whatever finds keys by position must still be right after 9000 such
    // inserts.
    for (int n = 0; n < 3000; ++n) {
        const QString k = "Key" + QString::number(n);
        ini.writeString("Items", k, "/m/" + QString::number(n));
        ini.writeInteger("Time", k, n * 7);
        ini.writeString("Descr", k, QString::fromUtf8("\u00C9 %1").arg(n));
    }
    ini.save();
    const IniFile again(path);
    EXPECT_EQ(again.sections(), (QStringList{"Items", "Time", "Descr"}));
    for (int n = 0; n < 3000; ++n) {
        const QString k = "KEY" + QString::number(n);
        // ASSERT ends the test at the first wrong key, where EXPECT could print thousands of
        // failures.
        ASSERT_EQ(again.readString("items", k, ""), "/m/" + QString::number(n)) << n;
        ASSERT_EQ(again.readInteger("TIME", k, -1), n * 7) << n;
        ASSERT_EQ(again.readString("descr", k, ""), QString::fromUtf8("\u00C9 %1").arg(n)) << n;
    }
    EXPECT_EQ(again.keys("Time").size(), 3000);
}

TEST(IniFile, EraseSectionRemovesEveryCopyWithItsLinesAndKeepsTheRest) {
    const QString path = writeIni("[Main]\r\nCount=2\r\n[Items]\r\n0=a\r\n; c\r\n\r\n[Time]\r\n0=1\r\n"
                                  "[ITEMS]\r\n5=stale\r\n[Descr]\r\n0=d\r\n");
    IniFile ini(path);
    // The section's lines reach up to the next header, so the comment and the blank line after
    // "0=a" go with it.
    ini.eraseSection("items");
    EXPECT_FALSE(ini.sectionExists("Items"));
    // The name can be used again at once, but the section now starts at the end of the file, not
    // in its old place.
    ini.writeString("Items", "0", "b");
    ini.save();
    EXPECT_EQ(TestEnv::readFile(path),
              "[Main]\r\nCount=2\r\n[Time]\r\n0=1\r\n[Descr]\r\n0=d\r\n[Items]\r\n0=b\r\n");
    const IniFile again(path);
    // Had just the first copy been erased, the "[ITEMS]" copy would have become the first match
    // and "5=stale" would have come back.
    EXPECT_EQ(again.readString("Items", "5", "gone"), "gone");
    EXPECT_EQ(again.readString("Descr", "0", "?"), "d");
}

TEST(IniFile, ReadsWindows1252WhenNotUtf8AndUtf8Otherwise) {
    // "Café – Ÿ" in Windows-1252: é = E9, en dash = 96, Ÿ = 9F.
    const IniFile cp(writeIni("[S]\r\nt=Caf\xE9 \x96 \x9F\r\n"));
    // E9 followed by a blank is not valid UTF-8, which is what selects the fallback. The bytes 96
    // and 9F tell Windows-1252 from Latin-1, where they are control characters.
    EXPECT_EQ(cp.readString("S", "t", ""), QString::fromUtf8("Caf\u00E9 \u2013 \u0178"));
    const IniFile utf(writeIni("\xEF\xBB\xBF[S]\r\nt=Caf\xC3\xA9 \xE2\x80\x93\r\n"));
    EXPECT_EQ(utf.readString("S", "t", ""), QString::fromUtf8("Caf\u00E9 \u2013"));
    EXPECT_EQ(utf.sections(), QStringList{"S"});  // the byte-order mark is no part of the name
}

TEST(IniFile, SavesNonAsciiAsUtf8) {
    const QString path = writeIni("[S]\r\nt=Caf\xE9\r\n");
    IniFile ini(path);
    ini.writeString("S", "u", QString::fromUtf8("\u00FC"));
    ini.save();
    // The whole file changes encoding, including the line nobody wrote to: E9 becomes C3 A9. No
    // byte-order mark is put in front.
    EXPECT_EQ(TestEnv::readFile(path), "[S]\r\nt=Caf\xC3\xA9\r\nu=\xC3\xBC\r\n");
}

TEST(IniFile, RefusesTextsThatCannotBeStoredInALine) {
    IniFile ini(TestEnv::makeTempDir("ini") + "/x.ini");
    // The text with the zero character is joined from parts, because a plain literal would end at
    // the zero.
    for (const QString& bad : {QString("a\rb"), QString("a\nb"), QString("a") + QChar(0) + "b"}) {
        EXPECT_THROW(ini.writeString("S", "k", bad), SonabelError);
        EXPECT_THROW(ini.writeString("S", bad, "v"), SonabelError);
        EXPECT_THROW(ini.writeString(bad, "k", "v"), SonabelError);
    }
    // Such names would not read back: "a=b" would split at its equals sign, a blank key would be
    // trimmed to nothing, and "S]" would close its header early.
    EXPECT_THROW(ini.writeString("S", "a=b", "v"), SonabelError);
    EXPECT_THROW(ini.writeString("S", " ", "v"), SonabelError);
    EXPECT_THROW(ini.writeString("S]", "k", "v"), SonabelError);
    // A refused write leaves no trace, not even the header of a section it would have created.
    EXPECT_TRUE(ini.toBytes().isEmpty());
}

TEST(IniFile, FailedSaveNamesTheFileAndLeavesTheOldFileWhole) {
    const QString dir = TestEnv::makeTempDir("ro");
    const QString path = dir + "/keep.ini";
    const QByteArray old = "[A]\r\nk=old\r\n";
    TestEnv::writeFile(path, old);
    IniFile ini(path);
    ini.writeString("A", "k", "a value long enough to pass the size limit");
    // Saves the same object again and again, so the pending change has to outlive each failure for
    // the last save of the test to succeed. The exception is caught by hand because its message
    // must name the path.
    const auto expectFailure = [&](const char* what) {
        try {
            ini.save();
            ADD_FAILURE() << "save succeeded: " << what;
        } catch (const SonabelError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
        EXPECT_EQ(TestEnv::readFile(path), old) << what;
    };
    {
        // The condition lasts as long as this object, so the braces end it before the next save.
        TestEnv::FullDisk full;
        expectFailure("disk full");
    }
    {
        TestEnv::ReadOnlyFolder readOnly(dir);
        if (readOnly.active()) expectFailure("read-only folder");
    }
    // The missing folder goes unnoticed when the object is made and filled; the error comes with
    // save().
    IniFile missing(dir + "/no such folder/x.ini");
    missing.writeString("A", "k", "v");
    EXPECT_THROW(missing.save(), SonabelError);
    ini.save();  // and once the disk has room again, the save goes through
    EXPECT_EQ(IniFile(path).readString("A", "k", ""), "a value long enough to pass the size limit");
}

// Blanks at the ends of a value and quotation marks around it are kept by writing the value in
// double quotes: a path or description reads back exactly as it was written (a file name
// ending in a blank used to lose it, and its entry pointed at no file).
TEST(IniFile, ValuesWithBlanksOrQuotesAtTheirEndsReadBackExactly) {
    const QString path = writeIni("");
    // Written bare, " leading" would lose its blank and "\"quoted\"" its quotes. The positions
    // matter: the checks at the end look for entries 7 and 8 by number.
    const QString values[] = {" leading", "trailing ", "\tboth\t", "\"quoted\"", "'single'",
                              "\"", "'", "a \"middle\" b", "\"open", "close'", "\"\"", ""};
    IniFile ini(path);
    for (int i = 0; i < int(std::size(values)); ++i)
        ini.writeString("V", QString::number(i), values[i]);
    ini.save();
    const IniFile again(path);
    for (int i = 0; i < int(std::size(values)); ++i)
        EXPECT_EQ(again.readString("V", QString::number(i), "?"), values[i]) << i;
    // Plain values are written as they are, as every reader expects.
    EXPECT_TRUE(TestEnv::readFile(path).contains("\r\n7=a \"middle\" b\r\n"));
    // One unpaired quote is not stripped on reading, so this value needs no quoting.
    EXPECT_TRUE(TestEnv::readFile(path).contains("\r\n8=\"open\r\n"));
}

// Found by fuzz_ini_file (input kept in fuzz/corpus/fuzz_ini_file/): a file that begins with two
// byte-order marks lost one at each save, and a line behind them turned into a section.
TEST(IniFile, TextThatBeginsWithAByteOrderMarkKeepsItThroughASave) {
    // The first mark tells the encoding and is dropped; the second is text in front of "[Main]".
    const QString path = writeIni("\xEF\xBB\xBF\xEF\xBB\xBF[Main]\r\nTitle=x\r\n");
    const IniFile first(path);
    EXPECT_FALSE(first.sectionExists("Main"));  // "\uFEFF[Main]" is no section header
    // Were the text's own mark the only one saved, the next reading would drop it and see a
    // section header.
    first.save();
    const IniFile second(path);
    EXPECT_FALSE(second.sectionExists("Main"));
    EXPECT_EQ(second.toBytes(), first.toBytes());
}
