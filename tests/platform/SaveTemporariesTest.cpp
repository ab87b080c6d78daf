#include "platform/IniFile.h"
#include "platform/SaveTemporaries.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {
QStringList namesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}
std::string joined(const QStringList& names) { return names.join(u' ').toStdString(); }

// Names beside a file that the user made: copies named as people name them, among them every
// name of the shape Qt's own saves use ("<name>." and six letters or digits).
const QStringList UsersCopies = {".backup", ".before", ".2026v1", ".zqVPYd", ".backup.before",
                                 ".zqVPYd.lock", ".bak"};
}  // namespace

// Only what a save of Sonabel's own leaves of this very file goes: its staging file, and Qt's
// temporary and lock of one, plain files all.
TEST(SaveTemporaries, OnlyLeftoversOfSonabelsOwnSavesOfTheFileAreRemoved) {
    const QString dir = TestEnv::makeTempDir("tmp");
    struct Case { const char* name; bool leftover; };
    const Case cases[] = {
        {"..Play.sonabel-save-k3x9q0", true},         // a staging file
        {"..Play.sonabel-save-000000.Ab12cD", true},  // Qt's temporary of one
        {"..Play.sonabel-save-zzzzzz.lock", true},    // Qt's lock of one
        {".Play.backup", false},                      // the user's copies
        {".Play.before", false},
        {".Play.zqVPYd", false},
        {".Play.zqVPYd.Ab12cd", false},
        {".Play.zqVPYd.lock", false},
        {"..Play.sonabel-save-K3X9Q0", false},        // not a name Sonabel makes
        {"..Play.sonabel-save-k3x9q", false},
        {"..Play.sonabel-save-k3x9q0.bak", false},
        {"..Play.sonabel-save-k3x9q0.lock.old", false},
        {"..Play.sonabel-save-k3x9q0.Ab12c", false},
        {".Other.sonabel-save-k3x9q0", false},        // another file's
        {"..Playlist.sonabel-save-k3x9q0", false},
    };
    for (const Case& c : cases) TestEnv::writeFile(dir + '/' + c.name, c.name);
    TestEnv::writeFile(dir + "/.Play", "[Main]\r\n");
    ASSERT_TRUE(QDir(dir).mkdir("..Play.sonabel-save-folder"));
    ASSERT_EQ(::symlink(".Play.backup", QFile::encodeName(dir + "/..Play.sonabel-save-link00").constData()), 0);

    EXPECT_EQ(RemoveStaleSaveTemporaries(dir + "/.Play"), 3);
    for (const Case& c : cases) {
        EXPECT_EQ(IsSaveLeftoverOf(".Play", c.name), c.leftover) << c.name;
        if (!c.leftover) EXPECT_EQ(TestEnv::readFile(dir + '/' + c.name), c.name) << c.name;
        else EXPECT_FALSE(QFileInfo::exists(dir + '/' + c.name)) << c.name;
    }
    EXPECT_TRUE(QFileInfo(dir + "/..Play.sonabel-save-folder").isDir());
    EXPECT_TRUE(QFileInfo(dir + "/..Play.sonabel-save-link00").isSymLink());
    EXPECT_EQ(RemoveStaleSaveTemporaries(dir + "/missing/.Play"), 0);
}

TEST(SaveTemporaries, NewStagingFilesAreFreshEmptyAndOfTheirFilesOwnPattern) {
    const QString dir = TestEnv::makeTempDir("tmp");
    const SaveTemporary a = CreateSaveTemporary(dir + "/Sonabel.conf");
    const SaveTemporary b = CreateSaveTemporary(dir + "/Sonabel.conf");
    ASSERT_GE(a.fd, 0);
    ASSERT_GE(b.fd, 0);
    ::close(a.fd);
    ::close(b.fd);
    EXPECT_NE(a.path, b.path);
    for (const QString& path : {a.path, b.path}) {
        EXPECT_TRUE(IsSaveLeftoverOf("Sonabel.conf", QFileInfo(path).fileName())) << path.toStdString();
        EXPECT_EQ(QFileInfo(path).size(), 0);
    }
    const SaveTemporary none = CreateSaveTemporary(dir + "/no such folder/Sonabel.conf");
    EXPECT_EQ(none.fd, -1);
    EXPECT_EQ(none.error, ENOENT);
}

// A save killed in the middle leaves its staging files and the old file whole; the next save of
// the file clears them and leaves every copy of the user's as it was.
TEST(SaveTemporaries, TheNextSaveOfAnIniFileOrOfTheSettingsClearsAKilledSavesFiles) {
    const QString dir = TestEnv::makeTempDir("tmp");
    const QString play = dir + "/.Play";
    TestEnv::writeFile(play, "[Main]\r\nTitle=Old\r\n");
    for (const QString& copy : UsersCopies) TestEnv::writeFile(play + copy, copy.toUtf8());
    ASSERT_TRUE(TestEnv::KillDuringSave(1024, [&] {
        IniFile::saveBytes(play, QByteArray(64 * 1024, 'x'), QString());
    }));
    EXPECT_EQ(TestEnv::readFile(play), "[Main]\r\nTitle=Old\r\n");
    const QStringList killed = namesIn(dir).filter("..Play.sonabel-save-");
    EXPECT_EQ(killed.size(), 1) << joined(namesIn(dir));
    IniFile ini(play);
    ini.writeString("Main", "Title", "Whole");
    ini.save();
    QStringList expected{".Play"};
    for (const QString& copy : UsersCopies) expected << ".Play" + copy;
    expected.sort();
    EXPECT_EQ(namesIn(dir), expected) << joined(namesIn(dir));
    for (const QString& copy : UsersCopies) EXPECT_EQ(TestEnv::readFile(play + copy), copy.toUtf8());

    // The settings: a killed save leaves its staging files and Qt's lock of the one Qt wrote;
    // a lock that names no owner (its writer killed before it wrote its process number) would
    // hold every save for 30 s.
    const QString confDir = TestEnv::makeTempDir("tmp") + "/Kestrane";
    const QString conf = confDir + "/Sonabel.conf";
    {
        SettingsStore store(conf);
        store.writeString("Main", "LastDir", "/old/");
    }
    for (const QString& copy : UsersCopies) TestEnv::writeFile(conf + copy, copy.toUtf8());
    ASSERT_TRUE(TestEnv::KillDuringSave(1024, [&] {
        SettingsStore store(conf);
        store.writeBytes("Bookmarks", QByteArray(8192, 'b'));
        store.commit();
    }));
    EXPECT_EQ(SettingsStore(conf).readString("Main", "LastDir", ""), "/old/");
    EXPECT_FALSE(namesIn(confDir).filter(".Sonabel.conf.sonabel-save-").isEmpty())
        << joined(namesIn(confDir));
    TestEnv::writeFile(conf + ".lock", "");
    QElapsedTimer clock;
    clock.start();
    {
        SettingsStore store(conf);
        store.writeString("Main", "LastDir", "/home/");
        store.commit();
    }
    EXPECT_LT(clock.elapsed(), 10000) << "the save waited for a lock nobody holds";
    expected = QStringList{"Sonabel.conf"};
    for (const QString& copy : UsersCopies) expected << "Sonabel.conf" + copy;
    expected.sort();
    EXPECT_EQ(namesIn(confDir), expected) << joined(namesIn(confDir));
    for (const QString& copy : UsersCopies) EXPECT_EQ(TestEnv::readFile(conf + copy), copy.toUtf8());
    EXPECT_EQ(SettingsStore(conf).readString("Main", "LastDir", ""), "/home/");
}
