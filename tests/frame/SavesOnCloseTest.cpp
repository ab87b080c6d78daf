// The saves on the way out as a user meets them: a nearly full disk, a play-list folder or a
// settings file that cannot be written, a lock left by a killed save, a settings file of
// garbage, a last folder that is gone. Nothing stored is lost, what can be saved is saved, and
// the program can always be closed. A full or read-only disk met by the Options dialog's save
// as well: the message names the file and the system's reason.
#include "frame/MainWindow.h"
#include "frame/OptionsDialog.h"
#include "widgets/DirTree.h"
#include "support/MainWindowHarness.h"
#include "support/PrivateBus.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QSettings>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {
QString confDir() { return TestEnv::home() + "/.config/Kestrane"; }
QString confFile() { return confDir() + "/Sonabel.conf"; }
QString libraryRoot() { return TestEnv::home() + "/program/PlayList/"; }

// A settings file as a user keeps it: the maker's addresses added by hand, a bookmark, notes,
// well over the size of a lock file.
QByteArray handKeptSettings() {
    QByteArray text =
        "[General]\nBookmarks=@ByteArray(/home/user/Music/\\r\\n)\n\n"
        "[Main]\nWebSiteUrl=http://mirror.example.org/sonabel/\n"
        "SupportMailAddress=help@mirror.example.org\n"
        "UpdateUrl=http://mirror.example.org/sonabel/update\nKBM=1\nLoop=0\n\n[Notes]\n";
    for (int n = 0; n < 40; ++n)
        text += "note" + QByteArray::number(n) + "=written by hand and kept by every save\n";
    return text;
}

QStringList namesBesideTheSettings() {
    return QDir(confDir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The size of the lock file a save takes.
qint64 lockFileSize() {
    const QString path = TestEnv::makeTempDir("lock") + "/probe.lock";
    QLockFile lock(path);
    if (!lock.tryLock(0)) return -1;
    return QFileInfo(path).size();
}

// The close of a window whose settings cannot be saved: it is refused (the question answered
// No), the file is as it was, and the message names the settings file and the system's reason.
void expectRefusedCloseKeepingTheFile(MainWindowHarness& h, const QByteArray& before,
                                      const QString& reason,
                                      const std::function<bool()>& closeOnFullDisk) {
    h.dialogs.asked.clear();
    EXPECT_FALSE(closeOnFullDisk());
    EXPECT_TRUE(h.form().isVisible());
    EXPECT_EQ(TestEnv::readFile(confFile()), before) << "the settings file was replaced";
    ASSERT_EQ(h.dialogs.asked.size(), 1u);
    const auto& q = h.dialogs.asked[0];
    EXPECT_TRUE(q.text.startsWith("The settings were not saved to " + confFile() + ": " + reason +
                                  ".\n\n"))
        << q.text.toStdString();
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
}

// With room again the close saves and ends, and what the user kept by hand is still there.
void expectTheNextCloseSavesEverything(MainWindowHarness& h) {
    h.dialogs.asked.clear();
    EXPECT_TRUE(h.form().close());
    EXPECT_TRUE(h.dialogs.asked.empty());
    QSettings raw(confFile(), QSettings::IniFormat);
    EXPECT_EQ(raw.status(), QSettings::NoError);
    EXPECT_EQ(raw.value("Main/WebSiteUrl").toString(), "http://mirror.example.org/sonabel/");
    EXPECT_EQ(raw.value("Main/UpdateUrl").toString(), "http://mirror.example.org/sonabel/update");
    EXPECT_EQ(raw.value("Notes/note39").toString(), "written by hand and kept by every save");
    EXPECT_EQ(raw.value("Bookmarks").toByteArray(), QByteArray("/home/user/Music/\r\n"));
    EXPECT_EQ(raw.value("Main/KBM").toString(), "1");
    EXPECT_EQ(raw.value("TForm1/Geometry").typeId(), QMetaType::QByteArray);
}
}  // namespace

// A file-size limit above the lock file's size and below the settings file's: the lock is taken
// and the data write falls short, which Qt's own save would rename over the settings.
TEST(SettingsOnAFullDisk, AFileSizeLimitKeepsTheWholeSettingsFileAndTheCloseSaysSo) {
    TestEnv::writeFile(confFile(), handKeptSettings());
    constexpr qint64 Limit = 1024;
    ASSERT_LT(lockFileSize(), Limit);
    ASSERT_GT(handKeptSettings().size(), 2 * Limit);
    MainWindowHarness h;
    h.show();
    const QByteArray before = TestEnv::readFile(confFile());
    expectRefusedCloseKeepingTheFile(h, before, "File too large", [&] {
        TestEnv::FullDisk full(Limit);
        return h.form().close();
    });
    EXPECT_EQ(namesBesideTheSettings(), QStringList{"Sonabel.conf"});
    expectTheNextCloseSavesEverything(h);
}

// A real disk with one block left: the lock file fits, a new settings file does not.
TEST(SettingsOnAFullDisk, ASmallDiskWithOneBlockLeftKeepsTheWholeSettingsFile) {
    QDir(confDir()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(confDir()));
    TestEnv::SmallDisk disk(confDir(), 64 * 1024);
    if (!disk.active()) GTEST_SKIP() << "no tmpfs can be mounted here";
    TestEnv::writeFile(confFile(), handKeptSettings());
    {
        MainWindowHarness h;
        h.show();
        const QByteArray before = TestEnv::readFile(confFile());
        ASSERT_TRUE(disk.fillLeaving("filler", 4096));
        expectRefusedCloseKeepingTheFile(h, before, "No space left on device",
                                         [&] { return h.form().close(); });
        EXPECT_EQ(namesBesideTheSettings(), (QStringList{"filler", "Sonabel.conf"}));
        ASSERT_TRUE(QFile::remove(confDir() + "/filler"));
        expectTheNextCloseSavesEverything(h);
    }
}

namespace {
struct DiskCase {
    const char* name;
    bool readOnly;       // the disk is mounted read-only; otherwise it is full to the last block
    const char* reason;  // what the system says, and the messages with it
};
class SettingsOnADiskThatTakesNothing : public ::testing::TestWithParam<DiskCase> {};
}  // namespace

// The Options dialog's Ok applies the options and saves them; when the disk takes nothing, the
// message names the settings file and why, the options stay in use, the file stays whole, and
// the close saves them once the disk takes them again.
TEST_P(SettingsOnADiskThatTakesNothing, TheOptionsSaveAndTheCloseNameTheFileAndTheSystemsReason) {
    const DiskCase& c = GetParam();
    QDir(confDir()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(confDir()));
    TestEnv::SmallDisk disk(confDir(), 64 * 1024);
    if (!disk.active()) GTEST_SKIP() << "no tmpfs can be mounted here";
    TestEnv::writeFile(confFile(), handKeptSettings());
    PrivateBus bus;
    std::unique_ptr<QDBusConnection> connection;
    if (bus.started()) connection = std::make_unique<QDBusConnection>(bus.connect("sonabel"));
    MainWindowHarness h(nullptr, nullptr, connection.get());
    h.show();
    const QByteArray before = TestEnv::readFile(confFile());
    QStringList beside{"Sonabel.conf"};
    if (c.readOnly) {
        ASSERT_TRUE(disk.setReadOnly(true));
    } else {
        ASSERT_TRUE(disk.fillLeaving("filler", 0));
        beside.prepend("filler");
    }

    h.dialogs.onModal = [](QDialog& dialog) {
        static_cast<OptionsDialog&>(dialog).tbFolderTime->setValue(7);
        return ModalResult::Ok;
    };
    h.action("OPTIONS")->trigger();
    const QString message =
        "The settings were not saved to " + confFile() + ": " + QString::fromUtf8(c.reason) + ".";
    EXPECT_EQ(h.dialogs.messages(), QStringList{message});
    EXPECT_EQ(h.settings().FolderTime, 7);
    EXPECT_EQ(h.folderTimer().interval(), 700);
    EXPECT_EQ(TestEnv::readFile(confFile()), before);
    EXPECT_EQ(namesBesideTheSettings(), beside) << namesBesideTheSettings().join(' ').toStdString();

    expectRefusedCloseKeepingTheFile(h, before, QString::fromUtf8(c.reason),
                                     [&] { return h.form().close(); });
    EXPECT_EQ(namesBesideTheSettings(), beside) << namesBesideTheSettings().join(' ').toStdString();

    if (c.readOnly) ASSERT_TRUE(disk.setReadOnly(false));
    else ASSERT_TRUE(QFile::remove(confDir() + "/filler"));
    expectTheNextCloseSavesEverything(h);
    EXPECT_EQ(QSettings(confFile(), QSettings::IniFormat).value("Main/FolderTime").toString(), "7");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsOnADiskThatTakesNothing,
    ::testing::Values(DiskCase{"Full", false, "No space left on device"},
                      DiskCase{"ReadOnly", true, "Read-only file system"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
enum class Unsavable { PlayListFolderGone, SettingsFileIsAFolder };
struct UnsavableCase {
    const char* name;
    Unsavable what;
    const char* failure;  // what the question names
};
class CloseWithAFailedSave : public ::testing::TestWithParam<UnsavableCase> {};
}  // namespace

// What can be saved is saved; the question lets the user close without the rest; No keeps the
// window, and the next close tries again.
TEST_P(CloseWithAFailedSave, SavesTheRestAndClosesWhenTheUserSaysSo) {
    const UnsavableCase& c = GetParam();
    QDir(confDir()).removeRecursively();
    QDir(libraryRoot()).removeRecursively();
    TestEnv::writeFile(libraryRoot() + ".Play", "[Main]\nTitle=Root\nCount=0\n");
    MainWindowHarness h;
    h.show();
    MainWindow& f = h.form();
    h.find<QLineEdit>("edPlayTitle")->setText("Renamed before the close");
    h.settings().KBM = 0;
    if (c.what == Unsavable::PlayListFolderGone) ASSERT_TRUE(QDir(libraryRoot()).removeRecursively());
    else ASSERT_TRUE(QDir().mkpath(confFile()));

    h.dialogs.answers.push_back(ModalResult::No);
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(h.dialogs.asked.size(), 1u);
    const auto& q = h.dialogs.asked[0];
    EXPECT_TRUE(q.text.contains(QString::fromUtf8(c.failure))) << q.text.toStdString();
    EXPECT_TRUE(q.text.endsWith("Close Sonabel anyway? What was not saved will be lost."));
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    // The save that could be done is done already.
    if (c.what == Unsavable::PlayListFolderGone)
        EXPECT_EQ(QSettings(confFile(), QSettings::IniFormat).value("Main/KBM").toString(), "0");
    else
        EXPECT_TRUE(TestEnv::readFile(libraryRoot() + ".Play").contains("Title=Renamed before the close"));

    h.dialogs.answers.push_back(ModalResult::Yes);
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(h.dialogs.asked.size(), 2u);
    if (c.what == Unsavable::SettingsFileIsAFolder) QDir(confFile()).removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloseWithAFailedSave,
    ::testing::Values(
        UnsavableCase{"PlayListFolderGone", Unsavable::PlayListFolderGone,
                      "Unable to write to /"},
        UnsavableCase{"SettingsFileIsAFolder", Unsavable::SettingsFileIsAFolder,
                      "/Kestrane/Sonabel.conf: Is a directory."}),
    [](const auto& info) { return std::string(info.param.name); });

// A save killed before it wrote its lock's owner leaves a lock nobody holds: the close neither
// waits for it (QLockFile would, for 30 s) nor fails.
TEST(SettingsLock, AnOwnerlessLockNeitherHoldsNorFailsTheClose) {
    TestEnv::writeFile(confFile(), handKeptSettings());
    MainWindowHarness h;
    h.show();
    TestEnv::writeFile(confFile() + ".lock", "");
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(h.form().close());
    EXPECT_LT(clock.elapsed(), 10000) << "the close waited for a lock nobody holds";
    EXPECT_TRUE(h.dialogs.asked.empty());
    EXPECT_EQ(namesBesideTheSettings(), QStringList{"Sonabel.conf"});
    QSettings raw(confFile(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("TForm1/Geometry").typeId(), QMetaType::QByteArray);
    EXPECT_EQ(raw.value("Main/WebSiteUrl").toString(), "http://mirror.example.org/sonabel/");
}

// Qt reads a settings file of random bytes with a format error and rewrites it: that is a
// save that worked, not a failed one.
TEST(SettingsOfGarbage, ARandomBytesFileIsRewrittenAndTheCloseSucceeds) {
    // Random bytes, with a few lines that open sections: Qt parses a section when it is first
    // needed, so the parts the start never reads are parsed, and found wrong, by the save.
    std::mt19937 random(15u);
    QByteArray garbage;
    for (int section = 0; section < 8; ++section) {
        garbage += "\n[";
        for (int n = 0; n < 8; ++n) garbage += char('a' + random() % 26);
        garbage += "]\n";
        for (int n = 0; n < 512; ++n) garbage += char(random() & 0xFF);
    }
    TestEnv::writeFile(confFile(), garbage);
    MainWindowHarness h;
    h.show();
    h.dialogs.asked.clear();
    EXPECT_TRUE(h.form().close());
    EXPECT_TRUE(h.dialogs.messages().isEmpty()) << h.dialogs.messages().join("|").toStdString();
    QSettings raw(confFile(), QSettings::IniFormat);
    EXPECT_EQ(raw.status(), QSettings::NoError);
    EXPECT_EQ(raw.value("Main/LastDir").toString(), h.ui().dirtree1->Directory());
    EXPECT_EQ(raw.value("TForm1/ShowCmd").toString(), "1");
}

// A last folder that is gone at the start (a removed stick): the tree holds no folder, and the
// close keeps the stored one, so the next start with the stick back opens there.
TEST(SettingsLastDir, AFolderGoneAtTheStartIsKeptForTheNextStart) {
    const QString stick = TestEnv::home() + "/media/stick/Music/";
    QDir(TestEnv::home() + "/media/stick").removeRecursively();
    TestEnv::writeFile(confFile(), "[Main]\nLastDir=" + stick.toUtf8() + "\n");
    {
        MainWindowHarness h;
        h.show();
        ASSERT_EQ(h.ui().dirtree1->Directory(), "?");
        EXPECT_TRUE(h.form().close());
    }
    EXPECT_EQ(QSettings(confFile(), QSettings::IniFormat).value("Main/LastDir").toString(), stick);

    ASSERT_TRUE(QDir().mkpath(stick));
    MainWindowHarness h;
    h.show();
    EXPECT_EQ(h.ui().dirtree1->Directory(), stick);
    EXPECT_TRUE(h.form().close());
    EXPECT_EQ(QSettings(confFile(), QSettings::IniFormat).value("Main/LastDir").toString(), stick);
}
