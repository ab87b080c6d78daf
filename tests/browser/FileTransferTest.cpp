// Copies and moves that never lose data, on one file system and across two.
#include "browser/FileTransfer.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Gives 0 when stat fails, so two paths that cannot be examined compare equal and the cross-device
// test below skips instead of running.
dev_t deviceOf(const QString& path) {
    struct stat s {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_dev : dev_t(0);
}
// Hidden and System are asked for so that a dot-named scratch file or a broken link left behind
// would show up too.
QStringList namesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
}
}  // namespace

TEST(FileTransfer, CopyAndMoveReplaceOnlyWhenAskedAndLeaveNoScratch) {
    const QString dir = TestEnv::makeTempDir("t") + "/";
    TestEnv::writeFile(dir + "src", "new");
    TestEnv::writeFile(dir + "dst", "old");
    // The result is an error text: empty means done, so a non-empty one is the refusal to replace
    // dst.
    EXPECT_FALSE(FileTransfer::copyFile(dir + "src", dir + "dst", false).isEmpty());
    EXPECT_EQ(TestEnv::readFile(dir + "dst"), "old");
    EXPECT_TRUE(FileTransfer::copyFile(dir + "src", dir + "dst", true).isEmpty());
    EXPECT_EQ(TestEnv::readFile(dir + "dst"), "new");
    EXPECT_EQ(TestEnv::readFile(dir + "src"), "new");

    TestEnv::writeFile(dir + "dst", "old");
    EXPECT_TRUE(FileTransfer::moveFile(dir + "src", dir + "dst", true).isEmpty());
    EXPECT_EQ(TestEnv::readFile(dir + "dst"), "new");
    EXPECT_EQ(namesIn(dir), QStringList{"dst"});

    // A file never replaces itself; a missing source touches nothing.
    EXPECT_FALSE(FileTransfer::moveFile(dir + "dst", dir + "dst", true).isEmpty());
    // The same file spelled another way, which a plain comparison of the two path strings would
    // take for two files.
    EXPECT_FALSE(FileTransfer::copyFile(dir + "./dst", dir + "dst", true).isEmpty());
    EXPECT_FALSE(FileTransfer::moveFile(dir + "gone", dir + "dst", true).isEmpty());
    EXPECT_EQ(TestEnv::readFile(dir + "dst"), "new");
}

TEST(FileTransfer, MoveAcrossFileSystemsCopiesThenRemovesTheSource) {
    QTemporaryDir other("/dev/shm/sonabel-XXXXXX");
    const QString here = TestEnv::makeTempDir("t") + "/";
    // rename() cannot cross devices, so only differing device numbers make the move copy its data;
    // on one device this would repeat the test above.
    if (!other.isValid() || deviceOf(other.path()) == deviceOf(here))
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QString there = other.path() + "/";
    TestEnv::writeFile(here + "a.mp3", QByteArray(300000, 'a'));
    TestEnv::writeFile(there + "a.mp3", "old");
    EXPECT_TRUE(FileTransfer::moveFile(here + "a.mp3", there + "a.mp3", true).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(here + "a.mp3"));
    EXPECT_EQ(TestEnv::readFile(there + "a.mp3"), QByteArray(300000, 'a'));
    EXPECT_EQ(namesIn(there), QStringList{"a.mp3"});

    // Now the opposite direction, with no file at the target, so the move succeeds even with
    // replacing turned off.
    TestEnv::writeFile(there + "b.mp3", "b");
    EXPECT_TRUE(FileTransfer::moveFile(there + "b.mp3", here + "b.mp3", false).isEmpty());
    EXPECT_EQ(TestEnv::readFile(here + "b.mp3"), "b");
    EXPECT_FALSE(QFileInfo::exists(there + "b.mp3"));
}
