// Odd file-system cases met by the browser's listing, the library scan and the play-list
// files: names with CR, LF, "%", quotation marks, blanks and non-ASCII letters; a file of more
// than 2 GiB; symbolic-link loops; a folder that cannot be read; a read-only folder and a full
// disk for a save. Nothing hangs, sizes are exact, nothing is corrupted, and a failure says so.
#include "browser/FolderListing.h"
#include "core/MediaKinds.h"
#include "platform/Error.h"
#include "playlists/LibraryTree.h"
#include "playlists/PlayListFile.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {
// Names users give files, the awkward ones included.
const QStringList OddNames = {
    QStringLiteral("blank and  double blank.mp3"), QStringLiteral("100% pure %s %n.wav"),
    QStringLiteral("\"quoted\" and 'single'.mid"), QStringLiteral("line\nfeed.mp3"),
    QStringLiteral("carriage\rreturn.wav"),       QStringLiteral("M\u00FCller \u2013 \u00C9t\u00E9 \u4E2D\u6587.mp3"),
    QStringLiteral(" leading and trailing blank .avi"), QStringLiteral("semi;colon=equals[brackets].mpg"),
};

// Matches the file name exactly and returns a pointer into `l.rows`, so the listing must outlive
// it. A null result also serves as proof that a name is not listed, as for "Live" below.
const FileListRow* rowNamed(const FolderListing& l, const QString& name) {
    for (const FileListRow& r : l.rows)
        if (r.FileName == name) return &r;
    return nullptr;
}

// Hidden files have to be included because ".Play" starts with a dot; without that flag the check
// for leftovers would see an empty folder.
QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// The description repeats the file name, so a line break in a name lands in both Path and
// Description.
PlayListEntry entryFor(const QString& path) {
    PlayListEntry e;
    e.Path = path;
    e.LengthMs = 1234;
    e.Description = QFileInfo(path).fileName();
    return e;
}

}  // namespace

TEST(OddFileSystem, ListingShowsOddNamesAndA3GiBFileWithTheirTrueSizes) {
    const QString dir = TestEnv::makeTempDir("odd") + '/';
    // The content is 8 bytes long, which the size check of each row and the byte total below count
    // on.
    for (const QString& name : OddNames) TestEnv::writeFile(dir + name, "RIFF....");
    // A sparse file of 3 GiB + 5 bytes: past every 32-bit size.
    const qint64 big = (qint64(3) << 30) + 5;
    {
        // resize() extends the file to 3,221,225,477 bytes without writing them, above the signed
        // 32-bit limit of 2,147,483,647. The block closes the file before the folder is listed.
        QFile f(dir + "big.avi");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(big));
    }
    const FolderListing l = listFolderRows(dir, "*.*", 2, NameOrder());
    // The eight odd names and big.avi make nine files.
    EXPECT_EQ(l.fileCount, OddNames.size() + 1);
    for (const QString& name : OddNames) {
        const FileListRow* r = rowNamed(l, name);
        ASSERT_NE(r, nullptr) << name.toStdString();
        EXPECT_EQ(r->ByteSize, 8);
        EXPECT_EQ(r->FullPath, dir + name);
        EXPECT_TRUE(QFile::exists(r->FullPath));
    }
    const FileListRow* r = rowNamed(l, "big.avi");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ByteSize, big);
    // 3,221,225,477 + 8 * 8 = 3,221,225,541, so the sum must be kept in 64 bits as well as the
    // single size.
    EXPECT_EQ(l.byteTotal, big + 8 * OddNames.size());

    // The media kinds read those files as they are named.
    for (const QString& name : OddNames)
        EXPECT_EQ(MediaKindOf(dir + name), MediaKindFile) << name.toStdString();
    EXPECT_EQ(MediaKindOf(dir + "big.avi"), MediaKindFile);
}

TEST(OddFileSystem, SymbolicLinkLoopsEndTheListingAndTheLibraryScan) {
    const QString root = TestEnv::makeTempDir("loops") + '/';
    ASSERT_TRUE(QDir().mkpath(root + "Rock/Live"));
    // A file link loop, a dangling link, and folder links back up the tree.
    ASSERT_TRUE(QFile::link(root + "Rock/b.mp3", root + "Rock/a.mp3"));
    // The first argument is the target and the second the link. A target need not exist yet, which
    // is how a.mp3 could point to b.mp3 before this line closes the loop.
    ASSERT_TRUE(QFile::link(root + "Rock/a.mp3", root + "Rock/b.mp3"));
    ASSERT_TRUE(QFile::link(root + "Rock/gone.wav", root + "Rock/dangling.wav"));
    ASSERT_TRUE(QFile::link(root, root + "Rock/Live/up to root"));
    ASSERT_TRUE(QFile::link(root + "Rock/Live", root + "Rock/Live/self"));

    const FolderListing l = listFolderRows(root + "Rock/", "*.*", 2, NameOrder());
    for (const char* name : {"a.mp3", "b.mp3", "dangling.wav"}) {
        const FileListRow* r = rowNamed(l, name);
        ASSERT_NE(r, nullptr) << name;
        // These links lead to no file whose size could be read, so only a negative size, such as
        // an error value, is ruled out.
        EXPECT_GE(r->ByteSize, 0);
    }
    // "Live" is a real folder, and this listing has no row for it.
    EXPECT_EQ(rowNamed(l, "Live"), nullptr);

    const auto tree = BuildPlayListTree(root);
    ASSERT_EQ(tree->Children.size(), 1u);
    const LibraryNode& rock = *tree->Children[0];
    ASSERT_EQ(rock.Children.size(), 1u);
    const LibraryNode& live = *rock.Children[0];
    EXPECT_EQ(live.Caption, "Live");
    // Each loop shows as a node once, and is not followed again.
    ASSERT_EQ(live.Children.size(), 2u);
    for (const auto& child : live.Children) EXPECT_TRUE(child->Children.empty()) << child->Caption.toStdString();
    // Rock, Live and the two links are four nodes below the root. Following a loop even a few
    // levels would pass the bound.
    EXPECT_LT(tree->subtreeSize(), 10);
}

TEST(OddFileSystem, AFolderThatCannotBeReadListsEmptyAndScansAsALeaf) {
    const QString root = TestEnv::makeTempDir("locked") + '/';
    ASSERT_TRUE(QDir().mkpath(root + "Locked/Inner"));
    TestEnv::writeFile(root + "Locked/song.mp3", "x");
    // With write permission alone, the owner can neither read the names in the folder nor reach
    // the files inside it.
    ASSERT_TRUE(QFile::setPermissions(root + "Locked", QFileDevice::WriteOwner));
    {
        // Permission bits do not hold back root, so the checks in this block mean something only
        // while they apply to the process; the assertion stops the test otherwise.
        TestEnv::PlainUserPermissions plain;
        ASSERT_TRUE(plain.active());
        const FolderListing l = listFolderRows(root + "Locked/", "*.*", 2, NameOrder());
        EXPECT_EQ(l.fileCount, 0);
        EXPECT_EQ(l.byteTotal, 0);
        const auto tree = BuildPlayListTree(root);
        ASSERT_EQ(tree->Children.size(), 1u);
        EXPECT_EQ(tree->Children[0]->Caption, "Locked");
        EXPECT_TRUE(tree->Children[0]->Children.empty());
        // Its play list cannot be read either: that is said, not taken for an empty list.
        EXPECT_THROW(ReadPlayListFile(root + "Locked/.Play"), SonabelError);
    }
    // Gives the owner full access again, so the folder can be entered and its contents removed.
    QFile::setPermissions(root + "Locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
}

TEST(OddFileSystem, PlayListOfOddNamesRoundTripsAndLineBreaksAreRefused) {
    const QString dir = TestEnv::makeTempDir("oddlist") + '/';
    std::vector<PlayListEntry> storable;
    // Two of the eight names hold CR or LF, which leaves six entries to store.
    for (const QString& name : OddNames)
        if (!name.contains(u'\r') && !name.contains(u'\n')) storable.push_back(entryFor(dir + name));
    // Makes one description differ from its file name, so that a reader deriving it from the path
    // would be noticed.
    storable.back().Description = QStringLiteral("100% \"live\" at the Caf\u00E9");
    WritePlayListFile(dir + ".Play", "Odd %d \"names\"", storable);
    const PlayListFileContent back = ReadPlayListFile(dir + ".Play");
    EXPECT_EQ(back.Title, "Odd %d \"names\"");
    ASSERT_EQ(back.Entries.size(), storable.size());
    for (size_t n = 0; n < storable.size(); ++n) {
        EXPECT_EQ(back.Entries[n].Path, storable[n].Path);
        EXPECT_EQ(back.Entries[n].Description, storable[n].Description);
        EXPECT_EQ(back.Entries[n].LengthMs, 1234);
    }
    const QByteArray before = TestEnv::readFile(dir + ".Play");
    // Indexes 3 and 4 are the LF and the CR name, so this loop depends on the order of OddNames.
    // The bad entry comes last, after six good ones, and the refusal must still leave the file's
    // bytes as they were.
    for (const QString& name : {OddNames[3], OddNames[4]}) {
        std::vector<PlayListEntry> withBreak = storable;
        withBreak.push_back(entryFor(dir + name));
        EXPECT_THROW(WritePlayListFile(dir + ".Play", "x", withBreak), SonabelError);
        EXPECT_EQ(TestEnv::readFile(dir + ".Play"), before);
    }
}

TEST(OddFileSystem, SaveIntoAReadOnlyFolderOrAFullDiskFailsNamingTheFileAndKeepsTheOldOne) {
    std::vector<PlayListEntry> entries;
    // The paths alone come to 103,890 characters, more than both the 4,096-byte limit and the 64
    // KiB disk used below.
    for (int n = 0; n < 5000; ++n)
        entries.push_back(entryFor(QStringLiteral("/music/track %1.mp3").arg(n)));
    // Needs a folder that already holds a ".Play" and nothing else. It catches the error itself
    // instead of using EXPECT_THROW because the message, with the full path in it, is checked too.
    const auto expectRefused = [&](const QString& dir, const char* what) {
        const QString file = dir + "/.Play";
        const QByteArray old = TestEnv::readFile(file);
        try {
            WritePlayListFile(file, "Too big for it", entries);
            ADD_FAILURE() << "saved: " << what;
        } catch (const SonabelError& e) {
            EXPECT_TRUE(e.message().startsWith("Unable to write to " + file))
                << what << ": " << e.message().toStdString();
        }
        EXPECT_EQ(TestEnv::readFile(file), old) << what;
        EXPECT_EQ(entriesOf(dir), QStringList{".Play"}) << what << ": a temporary was left";
    };
    // Has to run before the folder is locked or the limit set, since it saves through the same
    // function that must then fail.
    const auto seed = [](const QString& dir) {
        WritePlayListFile(dir + "/.Play", "Old", {entryFor("/music/old.mp3")});
    };

    const QString readOnly = TestEnv::makeTempDir("ro");
    seed(readOnly);
    // Without write permission on the folder, no file can be created in it or renamed into it,
    // while the old list stays readable for the comparison.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        TestEnv::PlainUserPermissions plain;
        ASSERT_TRUE(plain.active());
        expectRefused(readOnly, "read-only folder");
    }
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);

    const QString limited = TestEnv::makeTempDir("full");
    seed(limited);
    {
        // The limit lasts until the end of this block, so the comparisons inside expectRefused run
        // under it too; they only read.
        TestEnv::FullDisk full(4096);  // the file-size limit: every file ends at 4 KiB
        expectRefused(limited, "file-size limit");
    }

    // A real file system that fills up, where this process may mount one.
    TestEnv::SmallDisk small(TestEnv::makeTempDir("small-disk"), 64 * 1024);
    // Seeding comes after the mount, so the old list lies on the small disk itself.
    if (small.active()) {
        seed(small.dir());
        expectRefused(small.dir(), "64 KiB tmpfs");
    } else {
        // The test still passes here; the line tells whoever reads the log that less was covered.
        std::printf("no tmpfs could be mounted here: the full disk was the file-size limit only\n");
    }
}
