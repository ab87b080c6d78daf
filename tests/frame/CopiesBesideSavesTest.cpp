// The files a user keeps beside the ones Sonabel saves: copies of the settings file and of
// the play lists, named as people name copies. Every save of the window (a switch in the
// library, the Options dialog, the close) leaves them byte for byte, and still clears what a
// save of Sonabel's own that was killed halfway left behind.
#include "platform/IniFile.h"
#include "platform/SettingsStore.h"
#include "playlists/LibraryFixture.h"
#include "support/PrivateBus.h"
#include "support/WriteFailure.h"

#include <QSettings>

#include <map>

namespace {
QString confDir() { return TestEnv::home() + "/.config/Kestrane"; }
QString confFile() { return confDir() + "/Sonabel.conf"; }

QStringList namesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}
std::string joined(const QStringList& names) { return names.join(u' ').toStdString(); }

class CopiesBesideSaves : public LibraryUi {
protected:
    void SetUp() override {
        LibraryUi::SetUp();
        QDir(confDir()).removeRecursively();
        writeList("", "Root list", {entry("r1", 1000)});
        writeList("a", "A list", {entry("a1", 2000)});
        // No KBM yet: the Options save is seen to have written the file.
        TestEnv::writeFile(confFile(), "[Main]\nLoop=0\nLastDir=/\n");
        // The names people give copies: a dot and six letters or digits among them.
        for (const QString& copy :
             {confDir() + "/Sonabel.conf.backup", confDir() + "/Sonabel.conf.2026v1",
              confDir() + "/Sonabel.conf.backup.before", lib + ".Play.backup",
              lib + ".Play.before", lib + "a/.Play.backup", lib + "a/.Play.before"}) {
            const QByteArray bytes = "a copy the user made of it, kept as " + copy.toUtf8() + "\n";
            TestEnv::writeFile(copy, bytes);
            copies[copy] = bytes;
        }
        // Saves of Sonabel's own, killed halfway, leave files beside each.
        const auto killed = [&](const QString& dir, const std::function<void()>& save) {
            const qsizetype before = namesIn(dir).size();
            ASSERT_TRUE(TestEnv::KillDuringSave(1024, save));
            expectCopiesKept("a killed save");
            ASSERT_GT(namesIn(dir).size(), before) << joined(namesIn(dir));
        };
        for (const QString& play : {lib + ".Play", lib + "a/.Play"})
            killed(QFileInfo(play).path(), [&] {
                IniFile::saveBytes(play, QByteArray(64 * 1024, 'x'), QString());
            });
        killed(confDir(), [] {
            SettingsStore store(confFile());
            store.writeBytes("Bookmarks", QByteArray(8192, 'b'));
            store.commit();
        });
    }
    void startOnBus() {
        h.reset();
        if (bus.started()) connection = std::make_unique<QDBusConnection>(bus.connect("sonabel"));
        h = std::make_unique<MainWindowHarness>(nullptr, nullptr, connection.get());
        h->show();
    }
    void TearDown() override {
        LibraryUi::TearDown();
        connection.reset();
    }

    void expectCopiesKept(const char* after) {
        for (const auto& [path, bytes] : copies) {
            ASSERT_TRUE(QFileInfo::exists(path)) << after << " removed " << path.toStdString();
            EXPECT_EQ(TestEnv::readFile(path), bytes) << after << " changed " << path.toStdString();
        }
    }

    PrivateBus bus;
    std::unique_ptr<QDBusConnection> connection;
    std::map<QString, QByteArray> copies;
};
}  // namespace

TEST_F(CopiesBesideSaves, ASwitchAnOptionsSaveAndTheCloseKeepTheUsersCopies) {
    startOnBus();

    // A switch away from a modified list saves it first.
    h->ui().edPlayTitle->setText("Root renamed");
    selectAndSettle("a");
    ASSERT_EQ(ReadPlayListFile(lib + ".Play").Title, "Root renamed");
    expectCopiesKept("the switch");
    EXPECT_EQ(namesIn(lib), (QStringList{".Play", ".Play.backup", ".Play.before", "a"}))
        << joined(namesIn(lib));

    h->dialogs.answers.push_back(ModalResult::Ok);
    h->action("OPTIONS")->trigger();
    ASSERT_TRUE(h->dialogs.messages().isEmpty()) << h->dialogs.messages().join('\n').toStdString();
    ASSERT_TRUE(QSettings(confFile(), QSettings::IniFormat).contains("Main/KBM"));
    expectCopiesKept("the Options save");
    EXPECT_EQ(namesIn(confDir()), (QStringList{"Sonabel.conf", "Sonabel.conf.2026v1",
                                              "Sonabel.conf.backup", "Sonabel.conf.backup.before"}))
        << joined(namesIn(confDir()));

    h->ui().edPlayTitle->setText("A renamed");
    ASSERT_TRUE(f().close());
    ASSERT_EQ(ReadPlayListFile(lib + "a/.Play").Title, "A renamed");
    expectCopiesKept("the close");
    EXPECT_EQ(namesIn(lib + "a"), (QStringList{".Play", ".Play.backup", ".Play.before"}))
        << joined(namesIn(lib + "a"));
    EXPECT_EQ(namesIn(confDir()), (QStringList{"Sonabel.conf", "Sonabel.conf.2026v1",
                                              "Sonabel.conf.backup", "Sonabel.conf.backup.before"}))
        << joined(namesIn(confDir()));
}
