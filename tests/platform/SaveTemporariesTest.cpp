#include "platform/IniFile.h"
#include "platform/SaveTemporaries.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {
QStringList namesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
}  // namespace

// Only what a killed save of this very file leaves is removed: its name, a dot and six letters
// or digits, a plain file.
TEST(SaveTemporaries, OnlyLeftoversOfTheFilesOwnSavesAreRemoved) {
    const QString dir = TestEnv::makeTempDir("tmp");
    // A staging file's own temporary and lock go too ("<temporary>.XXXXXX", "<temporary>.lock").
    for (const char* name : {".Play", ".Play.zqVPYd", ".Play.000000", ".Play.bak", ".Play.backup1",
                             ".Play.ab-cd1", "Other.zqVPYd", ".Playlist", "x.Play.zqVPYd",
                             ".Play.zqVPYd.Ab12cd", ".Play.zqVPYd.lock", ".Play.zqVPYd.bak",
                             ".Play.bak.lock"})
        TestEnv::writeFile(dir + '/' + name, "x");
    ASSERT_TRUE(QDir(dir).mkdir(".Play.folder"));
    EXPECT_EQ(RemoveStaleSaveTemporaries(dir + "/.Play"), 4);
    EXPECT_EQ(namesIn(dir), (QStringList{".Play", ".Play.ab-cd1", ".Play.backup1", ".Play.bak",
                                         ".Play.bak.lock", ".Play.folder", ".Play.zqVPYd.bak",
                                         ".Playlist", "Other.zqVPYd", "x.Play.zqVPYd"}));
    EXPECT_EQ(RemoveStaleSaveTemporaries(dir + "/missing/.Play"), 0);
}

TEST(SaveTemporaries, TheNextSaveOfAnIniFileOrOfTheSettingsClearsThem) {
    const QString dir = TestEnv::makeTempDir("tmp");
    TestEnv::writeFile(dir + "/.Play.Ab3xY9", "[Main]\r\nTitle=half writ");
    IniFile ini(dir + "/.Play");
    ini.writeString("Main", "Title", "Whole");
    ini.save();
    EXPECT_EQ(namesIn(dir), QStringList{".Play"});

    // The settings: a temporary, and a lock file that names no owner (its writer was killed
    // before it wrote its process number), which would hold every save for 30 s.
    const QString conf = TestEnv::makeTempDir("tmp") + "/Kestrane/Sonabel.conf";
    TestEnv::writeFile(conf + ".q1W2e3", "[Main]\nLastDir=/half");
    TestEnv::writeFile(conf + ".lock", "");
    QElapsedTimer clock;
    clock.start();
    {
        SettingsStore store(conf);
        store.writeString("Main", "LastDir", "/home/");
        store.commit();
    }
    EXPECT_LT(clock.elapsed(), 10000) << "the save waited for a lock nobody holds";
    EXPECT_EQ(namesIn(QFileInfo(conf).absolutePath()), QStringList{"Sonabel.conf"});
    EXPECT_EQ(SettingsStore(conf).readString("Main", "LastDir", ""), "/home/");
}
