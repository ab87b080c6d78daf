/*
 * Checks a settings store that keeps sections of values in an INI file, from the value it returns
 * down to the bytes and the inode on disk. Most tests write through one store inside a block,
 * commit, let it go out of scope, and then look at the file or open a second store on the same
 * path. Others put a prepared file in place first, to see how text that the store did not write is
 * read. The failure tests collect the error text with errorOf and compare it whole, so the wording
 * of the messages is part of what is fixed here. Those that make a save fail also compare the file
 * with a copy of its bytes taken beforehand.
 */
#include "support/ErrorOf.h"
#include "platform/Error.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <random>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString freshStorePath() { return TestEnv::makeTempDir("store") + "/Kestrane/Sonabel.conf"; }


// Gives 0 when stat fails, so a caller has to rule out 0 before comparing two results; otherwise
// two missing files would look like the same one.
ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}
}  // namespace

TEST(SettingsStore, OpensTheProgramsFileUnderTheConfigHome) {
    EXPECT_EQ(SettingsStore::defaultFileName(),
              TestEnv::home() + "/.config/Kestrane/Sonabel.conf");
    SettingsStore store;  // creates the key's folder
    EXPECT_TRUE(QFileInfo(TestEnv::home() + "/.config/Kestrane").isDir());
}

TEST(SettingsStore, ScalarsAreTextsAndSurviveReopening) {
    const QString path = freshStorePath();
    {
        SettingsStore store(path);
        store.writeInteger("Main", "KBM", -1);
        store.writeBool("Main", "Loop", true);
        store.writeBool("Main", "Intro", false);
        // The comma matters: in Qt's INI format an unquoted comma separates list items, so this
        // text comes back whole only if it was quoted on writing.
        store.writeString("Main", "LastDir", "/home/a, b/@odd/");
        store.commit();
    }
    const QByteArray file = TestEnv::readFile(path);
    EXPECT_TRUE(file.contains("[Main]")) << file.toStdString();
    EXPECT_TRUE(file.contains("KBM=-1"));
    EXPECT_TRUE(file.contains("Loop=1"));
    EXPECT_TRUE(file.contains("Intro=0"));

    SettingsStore store(path);
    // Each default passed in this group differs from the stored value, so a value that got lost
    // would show up as 2, false, true or "x" instead of passing unnoticed.
    EXPECT_EQ(store.readInteger("Main", "KBM", 2), -1);
    EXPECT_TRUE(store.readBool("Main", "Loop", false));
    EXPECT_FALSE(store.readBool("Main", "Intro", true));
    EXPECT_EQ(store.readString("Main", "LastDir", "x"), "/home/a, b/@odd/");
}

TEST(SettingsStore, MissingOrNonNumericValuesGiveTheDefault) {
    const QString path = freshStorePath();
    // Covers a value that is no number, an empty one, and integers other than 0 and 1. For
    // example, FolderTime=abc has to give the caller's 3, while Neg=-7 has to be read as it
    // stands.
    TestEnv::writeFile(path, "[Main]\nFolderTime=abc\nEmpty=\nLoop=5\nIntro=0\nNeg=-7\n");
    SettingsStore store(path);
    EXPECT_EQ(store.readInteger("Main", "FolderTime", 3), 3);
    EXPECT_EQ(store.readInteger("Main", "Empty", 4), 4);
    EXPECT_EQ(store.readInteger("Main", "Neg", 0), -7);
    EXPECT_EQ(store.readInteger("Main", "Missing", 9), 9);
    EXPECT_EQ(store.readInteger("NoSection", "KBM", 2), 2);
    EXPECT_TRUE(store.readBool("Main", "Loop", false));   // any non-zero integer
    EXPECT_FALSE(store.readBool("Main", "Intro", true));
    // An empty value counts as missing for a bool too; the default is true here because false
    // could also come from reading the empty text as zero.
    EXPECT_TRUE(store.readBool("Main", "Empty", true));
    EXPECT_EQ(store.readString("Main", "Missing", "dflt"), "dflt");
}

TEST(SettingsStore, ValuesOfAnotherTypeAreReportedByName) {
    const QString path = freshStorePath();
    // Qt keeps keys without a section under [General], which is where readBytes finds Bookmarks
    // and List by bare name. An unquoted comma makes Loop a list, and the @ prefixes mark typed
    // values. The backslashes are doubled so that the file itself holds the escapes.
    TestEnv::writeFile(path,
                       "[General]\nBookmarks=/home/\nList=@ByteArray(ab)\n"
                       "[Main]\nLoop=1, 2\nKBM=@ByteArray(2)\nHotTrack=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n");
    SettingsStore store(path);
    EXPECT_EQ(errorOf([&] { store.readBool("Main", "Loop", true); }),
              "Invalid data type for 'Loop'");
    EXPECT_EQ(errorOf([&] { store.readInteger("Main", "KBM", 2); }),
              "Invalid data type for 'KBM'");
    EXPECT_EQ(errorOf([&] { store.readBool("Main", "HotTrack", true); }),
              "Invalid data type for 'HotTrack'");
    EXPECT_GT(store.valueSize("Bookmarks"), 0);  // a text value has a size, so reading it fails
    EXPECT_EQ(errorOf([&] { store.readBytes("Bookmarks"); }),
              "Invalid data type for 'Bookmarks'");
    EXPECT_EQ(store.readBytes("List"), QByteArray("ab"));
}

TEST(SettingsStore, ByteValuesKeepEveryByteAndDeleteIsQuietWhenMissing) {
    const QString path = freshStorePath();
    QByteArray all;
    // Puts all 256 byte values in once, among them NUL, quotes, backslash and line ends, which a
    // text file cannot hold without escaping.
    for (int b = 0; b < 256; ++b) all += char(b);
    all += "\r\n\r\n\0tail";
    {
        SettingsStore store(path);
        // A missing value has size -1, which keeps it apart from a value that exists.
        EXPECT_EQ(store.valueSize("Bookmarks"), -1);
        store.writeBytes("Bookmarks", all);
        store.deleteValue("NeverWritten");
        store.commit();
    }
    {
        SettingsStore store(path);
        EXPECT_EQ(store.valueSize("Bookmarks"), all.size());
        EXPECT_EQ(store.readBytes("Bookmarks"), all);
        store.deleteValue("Bookmarks");
        store.commit();
    }
    SettingsStore store(path);
    EXPECT_EQ(store.valueSize("Bookmarks"), -1);
    EXPECT_EQ(store.readBytes("Bookmarks"), QByteArray());
}

TEST(SettingsStore, CommitReplacesTheFileThroughATemporaryFile) {
    const QString path = freshStorePath();
    {
        SettingsStore store(path);
        store.writeInteger("Main", "KBM", 1);
        store.commit();
    }
    // A save that renames a new file over the old one changes the inode, while writing in place
    // keeps it.
    const ino_t before = inodeOf(path);
    ASSERT_NE(before, 0u);
    {
        SettingsStore store(path);
        store.writeInteger("Main", "KBM", 3);
        store.commit();
    }
    EXPECT_NE(inodeOf(path), before) << "the file was rewritten in place";
    const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{"Sonabel.conf"});
    EXPECT_EQ(SettingsStore(path).readInteger("Main", "KBM", 0), 3);
}

TEST(SettingsStore, ASaveThatCannotBeCompletedLeavesTheOldFileWhole) {
    const QString path = freshStorePath();
    {
        SettingsStore store(path);
        store.writeString("Main", "LastDir", "/old/");
        store.commit();
    }
    const QByteArray old = TestEnv::readFile(path);

    // A disk that fills up in the middle of the save: the file size limit lets the lock file
    // be written and makes the data write fall short past 1 KiB.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, whose system text is the "File too large" expected below.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QString message;
    QByteArray afterFailure;
    {
        SettingsStore store(path);
        // 4096 bytes cannot fit under the 1024-byte limit, however they are escaped.
        store.writeBytes("Bookmarks", QByteArray(4096, 'x'));
        rlimit small = saved;
        // Only the soft limit is lowered; the hard one stays, so an unprivileged process may raise
        // it again afterwards.
        small.rlim_cur = 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        message = errorOf([&] { store.commit(); });
        setrlimit(RLIMIT_FSIZE, &saved);
        // Read while the store is still alive, so the bytes are those the failed commit left,
        // before the destructor can do anything.
        afterFailure = TestEnv::readFile(path);
    }
    std::signal(SIGXFSZ, oldHandler);
    // The message names the file and what the system said of the write, not a value.
    EXPECT_EQ(message, "The settings were not saved to " + path + ": File too large.");
    EXPECT_EQ(afterFailure, old);
    const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{"Sonabel.conf"}) << "a temporary file was left behind";
}

TEST(SettingsStore, UnusableLocationsGiveTheStoresMessages) {
    const QString base = TestEnv::makeTempDir("blocked");
    // A plain file where the key's folder should be.
    TestEnv::writeFile(base + "/Kestrane", "not a folder");
    EXPECT_EQ(errorOf([&] { SettingsStore s(base + "/Kestrane/Sonabel.conf"); }),
              "Failed to create key " + base + "/Kestrane/Sonabel.conf");

    // A folder where the file should be.
    const QString dirPath = freshStorePath();
    // Makes a folder at the full path, so Sonabel.conf is itself a folder. Opening the store still
    // succeeds, and the error comes with the first write.
    QDir().mkpath(dirPath);
    SettingsStore store(dirPath);
    const QString isAFolder = "The settings were not saved to " + dirPath + ": Is a directory.";
    EXPECT_EQ(errorOf([&] { store.writeInteger("Main", "KBM", 2); }), isAFolder);
    EXPECT_EQ(errorOf([&] { store.writeBytes("Bookmarks", "a\r\n"); }), isAFolder);
}

TEST(SettingsStore, ReadOnlyFileOrFolderRefusesWritesAndKeepsTheFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    struct Case { const char* what; bool lockFolder; };
    for (const Case c : {Case{"file", false}, Case{"folder", true}}) {
        SCOPED_TRACE(c.what);
        const QString path = freshStorePath();
        {
            SettingsStore store(path);
            store.writeInteger("Main", "KBM", 1);
            store.commit();
        }
        const QByteArray old = TestEnv::readFile(path);
        // Locking the file leaves its folder writable, so a replacement by rename would still be
        // possible; locking the folder leaves the file writable but allows no new file beside it.
        // Both have to be refused.
        const QString locked = c.lockFolder ? QFileInfo(path).absolutePath() : path;
        // The execute bit is kept because a folder without it cannot be entered, and reading the
        // file would then fail as well.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        {
            SettingsStore store(path);
            EXPECT_EQ(store.readInteger("Main", "KBM", 0), 1);  // reading still works
            // The refusal comes from the write call itself, without waiting for a commit.
            EXPECT_EQ(errorOf([&] { store.writeInteger("Main", "FolderTime", 3); }),
                      "The settings were not saved to " + path + ": Permission denied.");
        }
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(TestEnv::readFile(path), old);
    }
}

// Qt reads a file of random bytes with a format error and rewrites it with what it could read:
// a save that worked, and the store says so.
TEST(SettingsStore, AFileOfRandomBytesIsRewrittenAndNotTakenForAFailedSave) {
    for (unsigned seed = 10; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        const QString path = freshStorePath();
        // The standard fixes this generator's sequence, so a seed named in a failure's trace gives
        // the same bytes again.
        std::mt19937 random(seed);
        QByteArray garbage;
        for (int n = 0; n < 8192; ++n) garbage += char(random() & 0xFF);
        TestEnv::writeFile(path, garbage);
        {
            SettingsStore store(path);
            store.writeString("Main", "LastDir", "/home/");
            EXPECT_EQ(errorOf([&] { store.commit(); }), "");
        }
        // Reads the result with plain QSettings, independently of the store; NoError means that
        // the rewritten file parses without the format error.
        QSettings raw(path, QSettings::IniFormat);
        EXPECT_EQ(raw.status(), QSettings::NoError);
        EXPECT_EQ(raw.value("Main/LastDir").toString(), "/home/");
    }
}
