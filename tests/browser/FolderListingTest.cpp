/*
 * Runs listFolderRows against real temporary folders and checks the rows, their order, the texts
 * shown and the totals. Each listing test builds its folder on disk first, lists it with a mask, a
 * size unit and a NameOrder, then reads the returned FolderListing through small lookup helpers.
 * NameOrder is also tested directly, on rows made by hand. One test changes the process-wide time
 * zone and has to put it back before it can end.
 */
#include "browser/FolderListing.h"

#include "platform/FileNames.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Keeps the order of the rows, so comparing the result with a list checks sorting as well as
// content.
QStringList names(const FolderListing& l) {
    QStringList out;
    for (const FileListRow& r : l.rows) out << r.FileName;
    return out;
}

// The pointer goes into l.rows, so it is valid only while that listing lives unchanged. A missing
// name gives null, which lets the tests use the result as a truth value.
const FileListRow* find(const FolderListing& l, const QString& name) {
    for (const FileListRow& r : l.rows)
        if (r.FileName == name) return &r;
    return nullptr;
}

// Sets access and modification time alike. A failed ASSERT_EQ returns from this helper only; the
// calling test carries on.
void setMTime(const QString& path, time_t t) {
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST(FolderListing, FilesOnlyHiddenIncludedSizesAndPaths) {
    const QString dir = TestEnv::makeTempDir("list") + "/";
    TestEnv::writeFile(dir + "b.wav", QByteArray(1500000, 'x'));
    TestEnv::writeFile(dir + "a.mp3", QByteArray(3000000, 'x'));
    TestEnv::writeFile(dir + ".hidden", "h");
    TestEnv::writeFile(dir + "empty", "");
    QDir().mkpath(dir + "sub");
    QDir().mkpath(dir + ".hiddensub");
    ASSERT_EQ(symlink("sub", QFile::encodeName(dir + "linktosub").constData()), 0);
    ASSERT_EQ(symlink("nowhere", QFile::encodeName(dir + "dangling").constData()), 0);

    NameOrder order;
    const FolderListing l = listFolderRows(dir, "*.*", 2, order);
    // The five are b.wav, a.mp3, .hidden, empty and dangling. Both folders and the link that leads
    // to a folder are left out.
    EXPECT_EQ(l.fileCount, 5);
    // A link with no target counts with its own size, the length of the target text: 7 bytes for
    // "nowhere", so the total is 4500008.
    EXPECT_EQ(l.byteTotal, 1500000 + 3000000 + 1 + 0 + qint64(std::strlen("nowhere")));
    EXPECT_TRUE(find(l, ".hidden"));
    EXPECT_TRUE(find(l, "dangling"));
    EXPECT_FALSE(find(l, "sub"));
    EXPECT_FALSE(find(l, ".hiddensub"));
    EXPECT_FALSE(find(l, "linktosub"));
    EXPECT_FALSE(find(l, "."));
    EXPECT_FALSE(find(l, ".."));

    const FileListRow* b = find(l, "b.wav");
    ASSERT_TRUE(b);
    // Sizes are cut, not rounded, to units of 1048576 bytes: 1500000 is about 1.43 units and gives
    // 1, while 3000000 is about 2.86 and gives 2.
    EXPECT_EQ(b->SizeText, "1 MB");
    EXPECT_EQ(b->ByteSize, 1500000);
    EXPECT_EQ(b->FullPath, dir + "b.wav");
    EXPECT_EQ(find(l, "a.mp3")->SizeText, "2 MB");
}

TEST(FolderListing, SparseFileOfThreeGiBShowsItsTrueSize) {
    const QString dir = TestEnv::makeTempDir("sparse") + "/";
    QFile f(dir + "big.bin");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Sets the length without writing data. The size is above 2147483647, so a signed 32-bit value
    // anywhere on the way would spoil it; the LL suffix keeps this product itself in 64 bits.
    ASSERT_TRUE(f.resize(3LL * 1024 * 1024 * 1024));
    f.close();
    TestEnv::writeFile(dir + "small", QByteArray(10, 'x'));

    NameOrder order;
    const FolderListing l = listFolderRows(dir, "*.*", 2, order);
    ASSERT_EQ(l.fileCount, 2);
    const FileListRow* big = find(l, "big.bin");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->ByteSize, 3221225472LL);
    EXPECT_EQ(big->SizeText, "3072 MB");
    // The 3221225472 bytes of big.bin plus the 10 of small.
    EXPECT_EQ(l.byteTotal, 3221225482LL);
}

TEST(FolderListing, FoldersThatCannotBeReadGiveNothing) {
    NameOrder order;
    const QString gone = TestEnv::makeTempDir("gone") + "/missing/";
    for (const QString& folder : {QString("?"), QString(), gone}) {
        const FolderListing l = listFolderRows(folder, "*.*", 2, order);
        EXPECT_TRUE(l.rows.empty()) << folder.toStdString();
        EXPECT_EQ(l.fileCount, 0);
        EXPECT_EQ(l.byteTotal, 0);
    }
    // A file given as the folder is not a folder either.
    const QString dir = TestEnv::makeTempDir("notdir") + "/";
    TestEnv::writeFile(dir + "f", "x");
    EXPECT_TRUE(listFolderRows(dir + "f/", "*.*", 2, order).rows.empty());
}

TEST(FolderListing, MasksOtherThanAllFilterByWildcard) {
    const QString dir = TestEnv::makeTempDir("mask") + "/";
    TestEnv::writeFile(dir + "one.WAV", "1");
    TestEnv::writeFile(dir + "two.mp3", "2");
    TestEnv::writeFile(dir + "noext", "3");
    NameOrder order(QLocale::c());
    // "noext" has no dot and is still listed, so "*.*" means all files here and is not applied as
    // a literal wildcard.
    EXPECT_EQ(names(listFolderRows(dir, "*.*", 0, order)), QStringList({"noext", "one.WAV", "two.mp3"}));
    // The match ignores case: "*.wav" finds "one.WAV".
    EXPECT_EQ(names(listFolderRows(dir, "*.wav", 0, order)), QStringList({"one.WAV"}));
}

TEST(FolderListing, NamesThatAreNotUtf8KeepTheirBytes) {
    // The folder is kept as bytes so that names which are not valid UTF-8 can be appended without
    // passing through QString.
    const QByteArray dir = (TestEnv::makeTempDir("odd") + "/").toUtf8();
    // Each file's size tells it apart: the Latin-1 name, a cut-off UTF-8 sequence, and the
    // name a lossy decoding of the first would give ("caf\uFFFD.wav" in UTF-8).
    const struct {
        QByteArray name;
        QByteArray bytes;
    } files[] = {{"caf\xe9.wav", "1"}, {"x\xc3.mp3", "22"}, {"caf\xef\xbf\xbd.wav", "333"}};
    for (const auto& f : files) TestEnv::writeFileAt(dir + f.name, f.bytes);
    NameOrder order(QLocale::c());
    for (const char* mask : {"*.*", "*"}) {
        const FolderListing listing = listFolderRows(QString::fromUtf8(dir), mask, 0, order);
        ASSERT_EQ(listing.rows.size(), 3u) << mask;
        for (const auto& f : files) {
            int found = 0;
            for (const FileListRow& r : listing.rows) {
                // Compares encoded bytes, not shown text. With a lossy decoding the first file's
                // path would encode to the third one's, giving counts of 0 and 2 instead of 1 and
                // 1.
                if (FileNames::encode(r.FullPath) != dir + f.name) continue;
                ++found;
                EXPECT_EQ(r.ByteSize, f.bytes.size()) << f.name.toHex().constData();
                EXPECT_EQ(FileNames::encode(r.FileName), f.name);
            }
            EXPECT_EQ(found, 1) << f.name.toHex().constData();
        }
    }
    // A mask matches the name as shown.
    const FolderListing wav = listFolderRows(QString::fromUtf8(dir), "caf?.wav", 0, order);
    // The "?" stands for one shown character, so it takes both the lone Latin-1 byte and the
    // three-byte replacement character.
    ASSERT_EQ(wav.rows.size(), 2u);
}

TEST(FolderListing, DateIsTheLocalCalendarDateInTheShortFormat) {
    const QString dir = TestEnv::makeTempDir("date") + "/";
    TestEnv::writeFile(dir + "f", "x");
    // 2020-01-01 12:00 UTC is already 2 January at UTC+14.
    const time_t noonUtc = 1577880000;
    setMTime(dir + "f", noonUtc);

    const char* oldTz = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text getenv points to.
    const std::string saved = oldTz ? oldTz : "";
    // POSIX zone strings count hours west of UTC as positive, so "-14" is 14 hours ahead: 12:00
    // UTC becomes 02:00 the next day.
    setenv("TZ", "XYZ-14", 1);
    tzset();
    NameOrder order;
    const FolderListing l = listFolderRows(dir, "*.*", 2, order);
    // Restored before the first ASSERT, which could leave the test early with the zone still
    // changed. An unset TZ is removed again, because an empty one is not the same as none.
    if (oldTz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();

    ASSERT_EQ(l.rows.size(), 1u);
    EXPECT_EQ(l.rows[0].DateText, QLocale::system().toString(QDate(2020, 1, 2), QLocale::ShortFormat));
}

TEST(NameOrder, SortsByCollationWhateverTheDiskOrder) {
    const QString dir = TestEnv::makeTempDir("order") + "/";
    // Created in an order unlike the expected one; the disk returns them in its own order.
    for (const char* n : {"delta", "Bravo", "alpha", "charlie", "bravo", "Alpha"})
        TestEnv::writeFile(dir + n, "x");
    // A fixed locale keeps the expected order independent of the machine's settings. Names equal
    // but for case come lower case first.
    NameOrder english{QLocale(QLocale::English, QLocale::UnitedStates)};
    EXPECT_EQ(names(listFolderRows(dir, "*.*", 2, english)),
              QStringList({"alpha", "Alpha", "bravo", "Bravo", "charlie", "delta"}));
}

TEST(NameOrder, InsertionIndexKeepsOrderForARenamedRow) {
    NameOrder english{QLocale(QLocale::English, QLocale::UnitedStates)};
    std::vector<FileListRow> rows(4);
    const char* n[] = {"apple", "cherry", "melon", "plum"};
    for (int i = 0; i < 4; ++i) rows[i].FileName = n[i];
    // The result is the index to insert at, from 0 to the row count: "banana" goes before
    // "cherry", "zebra" after the last row, and "Apple" after "apple".
    EXPECT_EQ(english.insertionIndex(rows, "banana"), 1);
    EXPECT_EQ(english.insertionIndex(rows, "zebra"), 4);
    EXPECT_EQ(english.insertionIndex(rows, "Apple"), 1);
    // Renaming "plum" (row 3) to "avocado": it belongs at index 1 of the other three.
    EXPECT_EQ(english.insertionIndex(rows, "avocado", 3), 1);
    // Renaming "apple" (row 0) to "orange": after cherry and melon.
    EXPECT_EQ(english.insertionIndex(rows, "orange", 0), 2);
}
}  // namespace

namespace {
// Several threads examine a large folder's files and build its sort keys: whatever their
// number, the rows, their order and the totals are those of one thread.
TEST(FolderListing, AnyNumberOfThreadsListsAsOneDoes) {
    const QByteArray dir = (TestEnv::makeTempDir("threads") + "/").toUtf8();
    // 37 and 300 share no factor, so (i * 37) % 300 yields each number from 0 to 299 once and no
    // name repeats. For example, i = 1 makes "Track 37.mp3" with 1 byte.
    for (int i = 0; i < 300; ++i) {
        const QByteArray name = QByteArray(i % 3 ? "Track " : "track ") + QByteArray::number((i * 37) % 300) +
                                (i % 5 ? ".mp3" : ".WAV");
        TestEnv::writeFileAt(dir + name, QByteArray(i, 'x'));
    }
    TestEnv::writeFileAt(dir + "caf\xe9.wav", "1");
    TestEnv::writeFileAt(dir + ".hidden", "h");
    QDir().mkpath(QString::fromUtf8(dir + "sub"));
    ASSERT_EQ(symlink("sub", (dir + "linktosub").constData()), 0);
    ASSERT_EQ(symlink("nowhere", (dir + "dangling").constData()), 0);
    const NameOrder order;
    for (const char* mask : {"*.*", "*.wav"}) {
        const FolderListing one = listFolderRows(QString::fromUtf8(dir), mask, 1, order);
        for (int threads : {2, 3, 7}) {
            const FolderListing many =
                listFolderRows(QString::fromUtf8(dir), mask, 1, order, QLocale::system(), {}, threads);
            // Must be fatal, since the loop below indexes both listings by the same i.
            ASSERT_EQ(many.rows.size(), one.rows.size()) << mask << threads;
            EXPECT_EQ(names(many), names(one)) << mask << threads;
            for (size_t i = 0; i < one.rows.size(); ++i) {
                EXPECT_EQ(many.rows[i].FullPath, one.rows[i].FullPath);
                EXPECT_EQ(many.rows[i].SizeText, one.rows[i].SizeText);
                EXPECT_EQ(many.rows[i].DateText, one.rows[i].DateText);
            }
            EXPECT_EQ(many.byteTotal, one.byteTotal);
            EXPECT_EQ(many.fileCount, one.fileCount);
        }
    }
    // Every fifth of the 300 files ends in ".WAV", which makes 60; the Latin-1 named ".wav" file
    // is the 61st.
    EXPECT_EQ(listFolderRows(QString::fromUtf8(dir), "*.wav", 1, order).fileCount, 61);
}

// A listing stopped on the way ends early; its caller drops what it gives.
TEST(FolderListing, AStoppedListingEndsEarly) {
    const QString dir = TestEnv::makeTempDir("stopped") + "/";
    for (int i = 0; i < 3000; ++i) TestEnv::writeFile(dir + QString::number(i), "");
    int asked = 0;
    // The callback asks for a stop from its first call, as asked is then already 1. How many rows
    // come back is left open; the test only requires fewer than 3000.
    const FolderListing l = listFolderRows(dir, "*.*", 1, NameOrder(), QLocale::system(),
                                           [&] { return ++asked > 0; }, 2);
    EXPECT_GT(asked, 0);
    EXPECT_LT(l.rows.size(), 3000u);
}
}  // namespace
