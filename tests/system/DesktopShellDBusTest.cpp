// The file manager's D-Bus interface on a private bus of the test: a real dbus-daemon, with a
// file manager of ours registered on it (and, for the fall-back, a name nobody owns).
#include "system/DesktopShell.h"
#include "platform/FileNames.h"
#include "widgets/FilePropertiesDialog.h"
#include "support/TestEnv.h"

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

// Stands in for the desktop's file manager and logs each request as text. The class info sets the
// interface name the slots are exported under; without it Qt would derive one from the class name
// and the shell's calls would find no match.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList calls;
public slots:
    // The unnamed second string has to stay, because the slot's parameters form the D-Bus
    // signature that an incoming call must match.
    void ShowFolders(const QStringList& uris, const QString&) { calls << "folders " + uris.join(','); }
    void ShowItemProperties(const QStringList& uris, const QString&) {
        calls << "properties " + uris.join(',');
    }
};

namespace {
class PrivateBus : public ::testing::Test {
protected:
    // The daemon prints its address on standard output, and the first line read is that address.
    // With --nofork it remains this process's child, so terminate() reaches it.
    void SetUp() override {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon_.waitForStarted(5000));
        ASSERT_TRUE(daemon_.waitForReadyRead(5000));
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        ASSERT_FALSE(address_.isEmpty());
    }
    // Qt keeps named connections in a table for the whole process. Without the disconnects, the
    // next test's connectToBus with the same name would get the old connection to a daemon that
    // has ended.
    void TearDown() override {
        QDBusConnection::disconnectFromBus("client");
        QDBusConnection::disconnectFromBus("fm");
        daemon_.terminate();
        daemon_.waitForFinished(3000);
    }
    QProcess daemon_;
    QString address_;
};

TEST_F(PrivateBus, ExploreAndPropertiesGoToTheFileManager) {
    QDBusConnection fmBus = QDBusConnection::connectToBus(address_, "fm");
    ASSERT_TRUE(fmBus.isConnected());
    FakeFileManager fm;
    ASSERT_TRUE(fmBus.registerService("org.freedesktop.FileManager1"));
    // ExportAllSlots is needed because the default exports adaptors, and the fake has none.
    ASSERT_TRUE(fmBus.registerObject("/org/freedesktop/FileManager1", &fm, QDBusConnection::ExportAllSlots));

    const QString dir = TestEnv::makeTempDir("fm");
    TestEnv::writeFile(dir + "/x y.mp3", "x");
    QWidget parent;
    DesktopShell shell(&parent);
    shell.setBus(QDBusConnection::connectToBus(address_, "client"));
    QList<QUrl> opened;
    shell.setOpener([&](const QUrl& u) { opened << u; });
    shell.explore(dir);
    ASSERT_TRUE(shell.showProperties(dir + "/x y.mp3"));
    // The fake lives in this thread, so its slots run only while the event loop turns, which the
    // QTRY macro sees to.
    QTRY_COMPARE_WITH_TIMEOUT(fm.calls.size(), 2, 5000);
    EXPECT_EQ(fm.calls[0], "folders " + QUrl::fromLocalFile(dir).toString());
    EXPECT_EQ(fm.calls[1], "properties " + QUrl::fromLocalFile(dir + "/x y.mp3").toString());
    // A name that is not UTF-8 travels percent-encoded, byte for byte.
    TestEnv::writeFileAt(dir.toUtf8() + "/caf\xe9.wav", "x");
    ASSERT_TRUE(shell.showProperties(FileNames::decode(dir.toUtf8() + "/caf\xe9.wav")));
    QTRY_COMPARE_WITH_TIMEOUT(fm.calls.size(), 3, 5000);
    // The single byte E9 must arrive as %E9, not as the UTF-8 pair %C3%A9. The slashes in `dir`
    // are excluded from the encoding.
    EXPECT_EQ(fm.calls[2], "properties file://" + QUrl::toPercentEncoding(dir, "/") + "/caf%E9.wav");
    // A fall-back could still come late, so the loop turns a little longer before the opener and
    // the dialog are shown to be unused.
    QTest::qWait(100);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(parent.findChild<FilePropertiesDialog*>(), nullptr);
}

TEST_F(PrivateBus, NoFileManagerOnTheBusFallsBack) {
    const QString dir = TestEnv::makeTempDir("nofm");
    TestEnv::writeFile(dir + "/a.mid", "m");
    QWidget parent;
    DesktopShell shell(&parent);
    shell.setBus(QDBusConnection::connectToBus(address_, "client"));
    shell.setFileManagerService("org.sonabel.example.NoSuchFileManager");
    QList<QUrl> opened;
    shell.setOpener([&](const QUrl& u) { opened << u; });
    shell.explore(dir);
    ASSERT_TRUE(shell.showProperties(dir + "/a.mid"));
    // The fall-back may happen after explore() has returned, so its result is polled for.
    // showProperties() likewise returns true here while its dialog is still being waited for.
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 5000);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(dir));
    QTRY_VERIFY_WITH_TIMEOUT(parent.findChild<FilePropertiesDialog*>() != nullptr, 5000);
}
}  // namespace

#include "DesktopShellDBusTest.moc"
