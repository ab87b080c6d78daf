/*
 * Writes small .Play files as raw bytes, runs them through ReadPlayListFile and WritePlayListFile,
 * and checks the entries or the exact bytes that come out. The tests fix two contracts: reading
 * fills gaps with defaults and limits the number of entries, while saving changes an existing file
 * in place and leaves foreign keys and sections alone. Refused saves must throw SonabelError and
 * leave the old bytes on disk, so those tests compare the file again after the exception. The
 * large table near the end holds no expected results; it takes them from PlayListFileReference for
 * the same bytes. Each test builds its own path from makeTempDir, so the tests share no state.
 */
#include "playlists/PlayListFile.h"

#include "platform/Error.h"
#include "platform/IniFile.h"
#include "support/PlayListFileReference.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

#include <QDir>
#include <algorithm>
#include <utility>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// Sets just the three fields that these tests pass to the writer. Image keeps the value a new
// PlayListEntry has, since the file format has no key for it.
PlayListEntry entry(const QString& path, int ms, const QString& descr) {
    PlayListEntry e;
    e.Path = path;
    e.LengthMs = ms;
    e.Description = descr;
    return e;
}
}  // namespace

// No file is written first. A missing list is a normal state and gives the default title without
// an exception, unlike a file that exists but cannot be read, which must throw.
TEST(PlayListFile, MissingFileReadsAsEmptyUntitledList) {
    const auto c = ReadPlayListFile(TestEnv::makeTempDir("pl") + "/.Play");
    EXPECT_EQ(c.Title, "untitled");
    EXPECT_TRUE(c.Entries.empty());
}

// Compares whole bytes, so it also fixes the section order, the CR LF line ends, numbering from 0
// and the absence of blank lines between sections. A length of 0 is still written, as 1=0.
TEST(PlayListFile, WriterOutputForTheRockListIsExact) {
    const QString path = TestEnv::makeTempDir("pl") + "/.Play";
    WritePlayListFile(path, "Rock",
                      {entry("D:\\Music\\first.mp3", 225000, "first.mp3"),
                       entry("D:\\Music\\second.wav", 0, "second.wav")});
    EXPECT_EQ(TestEnv::readFile(path),
              "[Main]\r\nTitle=Rock\r\nCount=2\r\n"
              "[Items]\r\n0=D:\\Music\\first.mp3\r\n1=D:\\Music\\second.wav\r\n"
              "[Time]\r\n0=225000\r\n1=0\r\n"
              "[Descr]\r\n0=first.mp3\r\n1=second.wav\r\n");
}

TEST(PlayListFile, CountRulesOverGapsAndMissingKeysTakeDefaults) {
    const QString dir = TestEnv::makeTempDir("pl");
    TestEnv::writeFile(dir + "/a.mp3", "x");
    // Section and key names are spelled in a different case from the writer's, so matching must
    // ignore case. Count=3 asks for rows 0 to 2: row 1 has no key at all, and key 3 lies just past
    // the end and must be ignored. Only a.mp3 exists on disk, which is what separates the two
    // Image values below.
    TestEnv::writeFile(dir + "/.Play",
                       "[main]\r\ncount=3\r\n"
                       "[items]\r\n0=" + (dir + "/a.mp3").toUtf8() + "\r\n2=/gone/c.wav\r\n"
                       "3=/beyond/count.wav\r\n"
                       "[TIME]\r\n0=0x1F\r\n2=junk\r\n"
                       "[descr]\r\n2=Third\r\n");
    const auto c = ReadPlayListFile(dir + "/.Play");
    EXPECT_EQ(c.Title, "untitled");
    ASSERT_EQ(c.Entries.size(), 3u);
    const PlayListEntry& first = c.Entries[0];
    EXPECT_EQ(first.Path, dir + "/a.mp3");
    // Lengths may be hexadecimal: 0x1F is 1 * 16 + 15 = 31 milliseconds. That is less than a
    // second, so the time text below shows 0:00.
    EXPECT_EQ(first.LengthMs, 31);
    EXPECT_EQ(first.TimeText(), " 0:00");
    EXPECT_EQ(first.Description, dir + "/a.mp3");  // no Descr key: the path
    EXPECT_EQ(first.Image, ImageOrdinary);
    const PlayListEntry& middle = c.Entries[1];
    EXPECT_EQ(middle.Path, "");
    EXPECT_EQ(middle.Description, "");
    EXPECT_EQ(middle.LengthMs, 0);
    // A gap keeps its place in the list as an empty entry, so the entry under key 2 stays at index
    // 2 and does not move up to 1.
    EXPECT_EQ(middle.Image, ImageNotFound);
    const PlayListEntry& last = c.Entries[2];
    EXPECT_EQ(last.LengthMs, 0);  // "junk"
    EXPECT_EQ(last.Description, "Third");
    EXPECT_EQ(last.Image, ImageNotFound);
}

// Title and Count are changed where they stand, and Owner, the blank line and [Extra] stay. The
// three entry sections are taken out and written again at the end, which is why [Items] comes
// after [Extra] in the result. The stray key 7 disappears with the old section, although the
// reader never returned it as an entry.
TEST(PlayListFile, SaveRewritesEntrySectionsWholeAndKeepsEverythingElse) {
    const QString path = TestEnv::makeTempDir("pl") + "/.Play";
    TestEnv::writeFile(path,
                       "[Main]\r\nTitle=Old\r\nCount=4\r\nOwner=me\r\n\r\n"
                       "[Items]\r\n0=/a\r\n1=/b\r\n2=/c\r\n3=/d\r\n7=/stray\r\n"
                       "[Extra]\r\nkeep=yes\r\n"
                       "[Time]\r\n0=1\r\n[Descr]\r\n3=dd\r\n");
    const auto before = ReadPlayListFile(path);
    // Must be an ASSERT: the copy below takes begin() + 2, which is only valid with at least two
    // entries.
    ASSERT_EQ(before.Entries.size(), 4u);
    // Keeps rows 0 and 1 and drops 2 and 3, so 3=dd must not survive the save. The kept rows had
    // no Descr key and row 1 had no Time key; the defaults given to them on reading, the path and
    // 0, are now written out.
    std::vector<PlayListEntry> kept(before.Entries.begin(), before.Entries.begin() + 2);
    WritePlayListFile(path, "New", kept);
    EXPECT_EQ(TestEnv::readFile(path),
              "[Main]\r\nTitle=New\r\nCount=2\r\nOwner=me\r\n\r\n"
              "[Extra]\r\nkeep=yes\r\n"
              "[Items]\r\n0=/a\r\n1=/b\r\n"
              "[Time]\r\n0=1\r\n1=0\r\n"
              "[Descr]\r\n0=/a\r\n1=/b\r\n");
}

// With no entries the three entry sections vanish completely, headers included, so no old keys are
// left behind for a later read.
TEST(PlayListFile, EmptyListWritesOnlyTitleAndCount) {
    const QString path = TestEnv::makeTempDir("pl") + "/.Play";
    TestEnv::writeFile(path, "[Main]\r\nTitle=x\r\nCount=1\r\n[Items]\r\n0=/a\r\n[Time]\r\n0=5\r\n"
                             "[Descr]\r\n0=a\r\n");
    WritePlayListFile(path, "Nothing", {});
    EXPECT_EQ(TestEnv::readFile(path), "[Main]\r\nTitle=Nothing\r\nCount=0\r\n");
}

TEST(PlayListFile, DescriptionEqualToPathIsStillWrittenAndTextsRoundTrip) {
    const QString path = TestEnv::makeTempDir("pl") + "/.Play";
    // The path contains a semicolon, an equals sign and brackets, which have a meaning elsewhere
    // in an INI file. Inside a value they must come back as plain text.
    const QString odd = QString::fromUtf8("/m\u00FCsic/a;b=c [1].mp3");
    WritePlayListFile(path, QString::fromUtf8("Caf\u00E9"),
                      {entry("/m/a.mp3", 1, "/m/a.mp3"), entry(odd, -5, "  with blanks  ")});
    // Looks at the key through IniFile because ReadPlayListFile would hide a missing one: it puts
    // the path in place of an absent description. Here an absent key would show up as "missing".
    const IniFile ini(path);
    EXPECT_EQ(ini.readString("Descr", "0", "missing"), "/m/a.mp3");
    const auto c = ReadPlayListFile(path);
    EXPECT_EQ(c.Title, QString::fromUtf8("Caf\u00E9"));
    ASSERT_EQ(c.Entries.size(), 2u);
    EXPECT_EQ(c.Entries[1].Path, odd);
    EXPECT_EQ(c.Entries[1].LengthMs, -5);
    // Blanks around a value survive: it is written in quotation marks.
    EXPECT_EQ(c.Entries[1].Description, "  with blanks  ");
}

TEST(PlayListFile, PathOrDescriptionWithALineBreakIsRefusedAndNothingIsWritten) {
    const QString path = TestEnv::makeTempDir("pl") + "/.Play";
    const QByteArray old = "[Main]\r\nTitle=Keep\r\nCount=0\r\n";
    TestEnv::writeFile(path, old);
    struct Case { PlayListEntry bad; const char* named; };
    // The bad entry is at index 1 and the message calls it entry 2, so messages count from 1. A
    // good entry stands before it, so a writer that checked entries only while writing them would
    // already have changed the file.
    for (const Case& c : {Case{entry("/m/two\nlines.mp3", 0, "Second"), "path of entry 2"},
                          Case{entry("/m/cr\r.mp3", 0, "Second"), "path of entry 2"},
                          Case{entry(QString("/m/nul") + QChar(0), 0, "Second"), "entry 2"},
                          Case{entry("/m/ok.mp3", 0, "Sec\nond"), "description of entry 2"}}) {
        try {
            WritePlayListFile(path, "New", {entry("/m/a.mp3", 0, "First"), c.bad});
            ADD_FAILURE() << "written: " << c.named;
        } catch (const SonabelError& e) {
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
        // Checked after each case, because the cases share one file and a partial write in one
        // would spoil the next.
        EXPECT_EQ(TestEnv::readFile(path), old);
    }
    // The title follows the same rule as paths and descriptions, even when the list is empty.
    EXPECT_THROW(WritePlayListFile(path, "two\nlines", {}), SonabelError);
    EXPECT_EQ(TestEnv::readFile(path), old);
}

TEST(PlayListFile, FolderMapsToItsDotPlayFile) {
    EXPECT_EQ(PlayListFileOfFolder("/lib/PlayList/"), "/lib/PlayList/.Play");
    EXPECT_EQ(PlayListFileOfFolder("/lib/PlayList/Rock"), "/lib/PlayList/Rock/.Play");
}

// A damaged Count must not fill memory with empty entries (found by fuzz_play_list_file; its
// input is kept in fuzz/corpus/fuzz_play_list_file/): the list ends after the highest entry key
// present, gaps before it stay empty entries, and keys spelled otherwise do not count.
TEST(PlayListFile, CountFarBeyondItsKeysEndsAfterTheHighestKeyPresent) {
    const QString path = TestEnv::makeTempDir("pl") + "/.Play";
    struct Case {
        const char* what;
        // A QByteArray and not a C string, because one case contains NUL bytes and has to state
        // its length: 8 + 9 + 9 + 6 + 10 = 42 bytes for its five lines. Without the length the
        // text would end at the first NUL.
        QByteArray file;
        size_t entries;
    };
    // The size is the smaller of Count and the highest usable key plus one, over all three entry
    // sections. In the first case key 4 in [Time] gives 5 entries. With Count=99, key 1 gives 2,
    // because 007, +9, -3 and 12a are not plain row numbers. With Count=3, key 50 is out of range
    // and key 0 gives 1. Key 1999999999 is below its Count but still ignored, so 2 entries remain.
    const Case cases[] = {
        {"count of two thousand million", "[Main]\r\nCount=2000000000\r\n[Items]\r\n0=/a\r\n"
                                          "[Time]\r\n4=7\r\n", 5},
        {"highest key only in Descr", "[Main]\r\nCount=0x7FFFFFFF\r\n[Descr]\r\n2=Third\r\n", 3},
        {"no entry keys at all", "[Main]\r\nCount=1000000000\r\n", 0},
        {"keys a reader never asks for", "[Main]\r\nCount=99\r\n[Items]\r\n1=/b\r\n007=/x\r\n"
                                         "+9=/y\r\n-3=/z\r\n12a=/w\r\n", 2},
        {"digits then NULs (no key a reader asks for)",
         QByteArray("[Main]\r\nCount=3\r\n[Items]\r\n0=/a\r\n2\0\0=/nul\r\n", 42), 1},
        {"a key beyond Count", "[Main]\r\nCount=3\r\n[Items]\r\n0=/a\r\n50=/far\r\n", 1},
        {"a key past the entry limit", "[Main]\r\nCount=2000000000\r\n[Items]\r\n1=/a\r\n"
                                       "1999999999=/far\r\n", 2},
    };
    for (const Case& c : cases) {
        TestEnv::writeFile(path, c.file);
        EXPECT_EQ(ReadPlayListFile(path).Entries.size(), c.entries) << c.what;
    }
    // The loop left the last case on disk, so the first is written again to look at its entries:
    // row 0 has a path, row 2 is a gap, and row 4 exists only through its length.
    TestEnv::writeFile(path, cases[0].file);
    const auto content = ReadPlayListFile(path);
    EXPECT_EQ(content.Entries[0].Path, "/a");
    EXPECT_EQ(content.Entries[2].Path, "");
    EXPECT_EQ(content.Entries[4].LengthMs, 7);
}

// A .Play that exists but cannot be read is no empty play list: reading says so, and no save
// replaces it (the next save used to write the current list over it).
TEST(PlayListFile, FileThatCannotBeReadIsReportedAndNeverReplaced) {
    const QString dir = TestEnv::makeTempDir("pl");
    const QString path = dir + "/.Play";
    const QByteArray old = "[Main]\r\nTitle=Precious\r\nCount=1\r\n[Items]\r\n0=/a.mp3\r\n";
    TestEnv::writeFile(path, old);
    // Write permission stays on purpose: the system would let the file be opened for writing, so
    // the refusal has to come from the failed read.
    QFile::setPermissions(path, QFileDevice::WriteOwner);  // write-only: readable by nobody
    // Tries both directions on the same file. Saving has to read the old content first in order to
    // keep foreign keys, so an unreadable file stops the save too, with a message of its own that
    // says the file was left alone.
    const auto expectRefused = [&](const char* what) {
        try {
            ReadPlayListFile(path);
            ADD_FAILURE() << "read: " << what;
        } catch (const SonabelError& e) {
            EXPECT_EQ(e.message(), "The play list " + path + " cannot be read: Permission denied.");
        }
        try {
            WritePlayListFile(path, "Replacement", {entry("/b.mp3", 1, "b")});
            ADD_FAILURE() << "written: " << what;
        } catch (const SonabelError& e) {
            EXPECT_EQ(e.message(), "Unable to write to " + path +
                                       ": it could not be read (Permission denied), so it is "
                                       "left as it is.");
        }
    };
    {
        // Permission bits do not stop a process with root rights, so the check needs this guard to
        // be active; otherwise the read would succeed and prove nothing. The inner block ends the
        // guard before the permissions are given back.
        TestEnv::PlainUserPermissions plain;
        ASSERT_TRUE(plain.active());
        expectRefused("no read permission");
    }
    // Read permission must return before the bytes can be compared with the old ones.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(TestEnv::readFile(path), old);

    // A folder where the file should be: the same, without any permissions involved.
    const QString folderPath = TestEnv::makeTempDir("pl") + "/.Play";
    // Only the exception type is checked for a folder, as the reason in the message is a different
    // one from the permission case.
    ASSERT_TRUE(QDir().mkpath(folderPath));
    EXPECT_THROW(ReadPlayListFile(folderPath), SonabelError);
    EXPECT_THROW(WritePlayListFile(folderPath, "x", {}), SonabelError);
    EXPECT_TRUE(QFileInfo(folderPath).isDir());
}

// The one-pass reader and writer against the generic IniFile reading and writing of the same
// rules, on files that bend every INI rule the format leans on.
TEST(PlayListFile, OddFilesReadAndSaveExactlyAsTheGenericIniReadingDoes) {
    // Long enough to show a reader or writer that cuts values at a fixed buffer size; it is used
    // plain for the title and path and in quotes for the description.
    const QByteArray longValue(3000, 'v');
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"no sections", "0=/a\r\nCount=3\r\n"},
        {"case of names", "[MAIN]\r\ncOuNt=2\r\ntitle=Mixed\r\n[iTeMs]\r\n0=/a\r\n1=/b\r\n[TIME]\r\n1=5\r\n"},
        {"blanks", "  [ Main ]  \r\n\t Count \t=  2 \r\n [ Items ]\r\n\t0\t=  /a  \r\n 1 = \"  /b \" \r\n"},
        {"duplicate keys", "[Main]\r\nCount=2\r\nCount=9\r\nTitle=One\r\ntitle=Two\r\n"
                           "[Items]\r\n0=/first\r\n0=/second\r\n1=/b\r\n[Descr]\r\n0=d\r\n0=e\r\n"},
        {"sections twice", "[Items]\r\n0=/a\r\n[Items]\r\n1=/b\r\n[Main]\r\nCount=5\r\n"
                           "[main]\r\nCount=1\r\nTitle=two\r\n[Time]\r\n0=7\r\n[time]\r\n0=8\r\n2=9\r\n"},
        {"comments and lines without =", "[Main]\r\nCount=4\r\n;Title=no\r\n[Items]\r\n;0=/c\r\n"
                                         " ; 1=/d\r\n2\r\n=/empty key\r\n3=/e\r\n"},
        {"quotes", "[Main]\r\nCount=6\r\nTitle='Quoted'\r\n[Items]\r\n0=\"/q\"\r\n1='x'\r\n"
                   "2=\"a'\r\n3=\"\"\r\n4=\"\r\n5=''''\r\n[Descr]\r\n0=\"/q\"\r\n1=\" x \"\r\n"},
        {"lengths", "[Main]\r\nCount=12\r\n[Time]\r\n0=0x1F\r\n1=0XfF\r\n2= 12 \r\n3=\"  7 \"\r\n"
                    "4=-5\r\n5=99999999999\r\n6=0x\r\n7=0x100000000\r\n8=+3\r\n9=0xFFFFFFFF\r\n"
                    "10=-2147483648\r\n11=1e3\r\n"},
        {"spellings of keys", "[Main]\r\nCount=5\r\n[Items]\r\n00=/zero\r\n01=/one\r\n+2=/two\r\n"
                              "3 =/three\r\n 4=/four\r\n-0=/minus\r\n"},
        {"count junk", "[Main]\r\nCount=abc\r\n[Items]\r\n0=/a\r\n"},
        {"negative count", "[Main]\r\nCount=-1\r\n[Items]\r\n0=/a\r\n"},
        {"hex count", "[Main]\r\nCount=0x7FFFFFFF\r\n[Items]\r\n3=/a\r\n[Descr]\r\n9999=far\r\n"},
        {"count below keys", "[Main]\r\nCount=2\r\n[Items]\r\n0=/a\r\n1=/b\r\n2=/c\r\n5=/f\r\n"},
        {"line ends", "[Main]\rCount=2\r\n[Items]\n0=/lf\r\n1=/crlf\r\r\n"},
        {"no final line end", "[Main]\r\nCount=1\r\n[Items]\r\n0=/last"},
        {"byte-order mark", "\xEF\xBB\xBF[Main]\r\nCount=1\r\n[Items]\r\n0=/a\r\n"},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[Main]\r\nCount=1\r\n[Items]\r\n0=/a\r\n"},
        {"mark before entries", "\xEF\xBB\xBF\xEF\xBB\xBF[Items]\r\n0=/a\r\n[Main]\r\nCount=1\r\n"},
        {"windows-1252", "[Main]\r\nTitle=Caf\xE9\r\nCount=1\r\n[Items]\r\n0=/M\xFCsic/\x80.mp3\r\n"},
        {"NUL bytes", QByteArray("[Main]\r\nCount=2\r\n[Items]\r\n0=/a\0b\r\n1\0=/c\r\n[Descr]\r\n0=\0\r\n", 41)},
        {"folding beyond ASCII", "[ITEM\xC5\xBF]\r\n0=/long s\r\n[Main]\r\nCount=1\r\n[Descr]\r\n0=\xE2\x84\xAA\r\n"},
        {"odd headers", "[Main\r\nCount=3\r\n[Items] junk\r\n0=/a\r\n[Items] ]\r\n1=/b\r\n[Time]x]\r\n2=4\r\n"},
        {"long values", "[Main]\r\nCount=2\r\nTitle=" + longValue + "\r\n[Items]\r\n0=" + longValue +
                            "\r\n[Descr]\r\n0=\"" + longValue + "\"\r\n"},
        {"descriptions", "[Main]\r\nCount=3\r\n[Items]\r\n0=/a\r\n1=/b\r\n2=/c\r\n[Descr]\r\n0=/a\r\n1=\r\n"},
        {"main to fill in", "; head\r\n[Main]\r\nOwner=me\r\n\r\n; tail\r\n[Other]\r\nk=v\r\n"},
        {"count before a later key", "[Main]\r\nCount=1\r\nOwner=me\r\n\r\n[Items]\r\n0=/a\r\n"},
        {"empty main", "[Main]\r\n[Items]\r\n0=/a\r\n"},
        {"UTF-8 kept as it is", "[M\xC3\xBCnster]\r\nk=v\xC3\xA4lue \xF0\x9F\x8E\xB5\r\n[Main]\r\n"
                                "Title=\xC3\x9Cn\xC3\xAF\r\n\xEF\xBB\xBFodd=\r\n"},
        {"only other sections", "[Extra]\r\nkeep=yes\r\n[Descr]\r\n0=gone\r\n"},
    };
    // Chosen so that writing it bare would lose text: a reader strips one pair of surrounding
    // quotation marks from the path and the blanks around the description. The negative length
    // must pass through unchanged.
    PlayListEntry extra;
    extra.Path = "\"/quoted path\"";
    extra.Description = " blanks at both ends ";
    extra.LengthMs = -1;
    const QString path = TestEnv::makeTempDir("pl") + "/.Play";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv::writeFile(path, c.bytes);
        PlayListFileContent expected;
        ASSERT_TRUE(PlayListFileReference::read(path, expected));
        const PlayListFileContent got = ReadPlayListFile(path);
        EXPECT_EQ(got.Title, expected.Title);
        // Must be an ASSERT, since the loop below uses the size of one list to index the other.
        ASSERT_EQ(got.Entries.size(), expected.Entries.size());
        for (size_t n = 0; n < got.Entries.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(got.Entries[n].Path, expected.Entries[n].Path);
            EXPECT_EQ(got.Entries[n].LengthMs, expected.Entries[n].LengthMs);
            EXPECT_EQ(got.Entries[n].Description, expected.Entries[n].Description);
        }
        // Saved as the list was read, and with one more entry that needs quoting.
        std::vector<PlayListEntry> more = got.Entries;
        more.push_back(extra);
        // got is const, so its address is a pointer to a const vector. as_const gives the second
        // pointer the same type; with two different types the braced list would not compile.
        for (const std::vector<PlayListEntry>* list : {&got.Entries, &std::as_const(more)}) {
            // Saving merges into what is on disk, so both passes must start from the original
            // bytes and not from the result of the read or the previous save.
            TestEnv::writeFile(path, c.bytes);
            // The writer refuses a NUL in a path or description, so a list that picked one up from
            // the file takes the refusal branch instead of the comparison.
            const bool storable = std::none_of(list->begin(), list->end(), [](const PlayListEntry& e) {
                return e.Path.contains(QChar(0)) || e.Description.contains(QChar(0));
            });
            if (!storable) {  // refused before anything is written
                EXPECT_THROW(WritePlayListFile(path, "Saved", *list), SonabelError);
                EXPECT_EQ(TestEnv::readFile(path), c.bytes);
                continue;
            }
            // Taken before the real save, while the path still holds the bytes of the case;
            // afterwards the reference would be given a file that has already been rewritten.
            const QByteArray want = PlayListFileReference::written(path, "Saved", *list);
            WritePlayListFile(path, "Saved", *list);
            EXPECT_EQ(TestEnv::readFile(path).toStdString(), want.toStdString()) << list->size() << " entries";
        }
    }
}

// Compares buffer addresses, because equal text alone would not show that memory is shared.
// QString copies share one buffer until one of them changes, and constData() does not detach.
// Sharing must happen both when Descr repeats the path and when it has no key; entry 2 has a text
// of its own.
TEST(PlayListFile, ADescriptionThatIsThePathSharesItsText) {
    const QString path = TestEnv::makeTempDir("pl") + "/.Play";
    TestEnv::writeFile(path, "[Main]\r\nCount=3\r\n[Items]\r\n0=/a.mp3\r\n1=/b.mp3\r\n2=/c.mp3\r\n"
                             "[Descr]\r\n0=/a.mp3\r\n2=c\r\n");
    const PlayListFileContent c = ReadPlayListFile(path);
    ASSERT_EQ(c.Entries.size(), 3u);
    EXPECT_EQ(c.Entries[0].Description.constData(), c.Entries[0].Path.constData());  // as written
    EXPECT_EQ(c.Entries[1].Description.constData(), c.Entries[1].Path.constData());  // no key
    EXPECT_EQ(c.Entries[2].Description, "c");
}
