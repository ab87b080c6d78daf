#include "platform/FileReplacement.h"

#include "platform/FileNames.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QStringList namesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// Replaces `path` with `bytes`; the system's error number, 0 when it was replaced.
int replace(const QString& path, const QByteArray& bytes) {
    FileReplacement file(path);
    if (!file.error()) file.write(bytes.constData(), bytes.size()) && file.commit();
    return file.error();
}

struct stat statOf(const QString& path) {
    struct stat st {};
    ::stat(FileNames::encode(path).constData(), &st);
    return st;
}
}  // namespace

// A new file in the old one's place, with the old one's permissions; a symbolic link stays a
// link and its target is replaced, a dangling one's target made.
TEST(FileReplacement, ReplacesTheFileOrTheTargetOfItsLinkKeepingThePermissions) {
    const QString dir = TestEnv::makeTempDir("replace");
    TestEnv::writeFile(dir + "/list", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(dir + "/list").constData(), 0640), 0);
    const ino_t before = statOf(dir + "/list").st_ino;
    EXPECT_EQ(replace(dir + "/list", "new"), 0);
    EXPECT_EQ(TestEnv::readFile(dir + "/list"), "new");
    EXPECT_EQ(statOf(dir + "/list").st_mode & 07777, 0640u);
    EXPECT_NE(statOf(dir + "/list").st_ino, before) << "the file was written in place";

    ASSERT_TRUE(QDir().mkpath(dir + "/kept"));
    TestEnv::writeFile(dir + "/kept/target", "old");
    ASSERT_EQ(::symlink("kept/target", QFile::encodeName(dir + "/link").constData()), 0);
    ASSERT_EQ(::symlink("kept/none", QFile::encodeName(dir + "/dangling").constData()), 0);
    EXPECT_EQ(replace(dir + "/link", "through the link"), 0);
    EXPECT_EQ(replace(dir + "/dangling", "made"), 0);
    EXPECT_TRUE(QFileInfo(dir + "/link").isSymLink());
    EXPECT_TRUE(QFileInfo(dir + "/dangling").isSymLink());
    EXPECT_EQ(TestEnv::readFile(dir + "/kept/target"), "through the link");
    EXPECT_EQ(TestEnv::readFile(dir + "/kept/none"), "made");
    EXPECT_EQ(namesIn(dir), (QStringList{"dangling", "kept", "link", "list"}));
    EXPECT_EQ(namesIn(dir + "/kept"), (QStringList{"none", "target"}));
}

// Nothing is replaced and nothing is left where the file cannot be saved; the error is the
// system's reason.
TEST(FileReplacement, AFileThatCannotBeReplacedStaysAsItWasWithTheSystemsReason) {
    const QString dir = TestEnv::makeTempDir("refuse");
    ASSERT_TRUE(QDir().mkpath(dir + "/folder"));
    EXPECT_EQ(replace(dir + "/folder", "x"), EISDIR);
    EXPECT_EQ(replace(dir + "/missing/list", "x"), ENOENT);

    TestEnv::writeFile(dir + "/list", "old");
    {
        TestEnv::FullDisk full(4096);
        EXPECT_EQ(replace(dir + "/list", QByteArray(8192, 'x')), EFBIG);
    }
    // Write permission is the user's word, also where the folder would let the file be renamed over.
    ASSERT_EQ(::chmod(QFile::encodeName(dir + "/list").constData(), 0444), 0);
    {
        TestEnv::PlainUserPermissions plain;
        ASSERT_TRUE(plain.active());
        EXPECT_EQ(replace(dir + "/list", "x"), EACCES);
    }
    EXPECT_EQ(TestEnv::readFile(dir + "/list"), "old");
    EXPECT_EQ(namesIn(dir), (QStringList{"folder", "list"}));

    // An unfinished replacement (a write that threw, say) leaves nothing behind.
    {
        FileReplacement file(dir + "/other");
        ASSERT_EQ(file.error(), 0);
        ASSERT_TRUE(file.write("half", 4));
    }
    EXPECT_EQ(namesIn(dir), (QStringList{"folder", "list"}));
}

// A path that is not UTF-8 is saved under its own bytes.
TEST(FileReplacement, ANameThatIsNotUtf8IsSavedUnderItsOwnBytes) {
    const QByteArray dir = QFile::encodeName(TestEnv::makeTempDir("bytes"));
    const QByteArray name = dir + "/Caf\xE9.ini";
    TestEnv::writeFileAt(name, "old");
    EXPECT_EQ(replace(FileNames::decode(name), "new"), 0);
    EXPECT_EQ(TestEnv::readFileAt(name), "new");
    EXPECT_EQ(TestEnv::namesAt(dir), QList<QByteArray>{"Caf\xE9.ini"});
}

// Readers that keep a parsed file while its size and time stay the same (QSettings does) must
// see a new file of the same size: its time is later than the old one's even when the clock
// has not passed it (a save within the same millisecond, or an old file dated ahead).
TEST(FileReplacement, TheNewFileIsDatedLaterThanTheOldOne) {
    const QString path = TestEnv::makeTempDir("dated") + "/Sonabel.conf";
    TestEnv::writeFile(path, "same");
    const timespec ahead = {::time(nullptr) + 3600, 500000000};
    const timespec times[2] = {ahead, ahead};
    ASSERT_EQ(::utimensat(AT_FDCWD, FileNames::encode(path).constData(), times, 0), 0);
    ASSERT_EQ(replace(path, "size"), 0);
    const timespec now = statOf(path).st_mtim;
    EXPECT_GT(qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000,
              qint64(ahead.tv_sec) * 1000 + ahead.tv_nsec / 1000000);
}
