/*
 * Exercises what the program hands to the desktop: trashing, opening, printing, and showing a
 * folder or a file's properties. Results are read from outside the shell: files in the trash
 * folder, URLs caught by an injected opener, the log of a fake print script, and dialogs found
 * under the parent widget. No bus is set on the shell here, so exploring and properties take their
 * local route. The trash tests share one data folder, so what one leaves there is visible to the
 * next.
 */
#include "system/DesktopShell.h"
#include "platform/FileNames.h"
#include "widgets/FilePropertiesDialog.h"
#include "system/GioTrash.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// XDG_DATA_HOME must name a folder set aside for the tests, because the first trash test deletes
// it whole.
QString dataHome() { return qEnvironmentVariable("XDG_DATA_HOME"); }

// The trash record GIO wrote for `name`, or empty.
QString trashInfoOf(const QString& name) {
    // The trash keeps each record in info/ under the name the item has in files/. That is the
    // original name only if no item of the same name was there before.
    return QString::fromUtf8(TestEnv::readFile(dataHome() + "/Trash/info/" + name + ".trashinfo"));
}

TEST(GioTrash, FileAndFolderLandInTheHomeTrashEvenWhenDataFolderIsMissing) {
    // Qt's own moveToTrash fails in exactly this situation: no ~/.local/share yet.
    QDir(dataHome()).removeRecursively();
    const QString dir = TestEnv::makeTempDir("trash");
    TestEnv::writeFile(dir + "/song one.mp3", "abc");
    TestEnv::writeFile(dir + "/Album/inner/track.wav", "wave");

    QString why;
    ASSERT_TRUE(GioMoveToTrash(dir + "/song one.mp3", &why)) << why.toStdString();
    ASSERT_TRUE(GioMoveToTrash(dir + "/Album", &why)) << why.toStdString();

    EXPECT_FALSE(QFileInfo::exists(dir + "/song one.mp3"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/Album"));
    EXPECT_EQ(TestEnv::readFile(dataHome() + "/Trash/files/song one.mp3"), "abc");
    EXPECT_EQ(TestEnv::readFile(dataHome() + "/Trash/files/Album/inner/track.wav"), "wave");
    const QString info = trashInfoOf("song one.mp3");
    EXPECT_TRUE(info.startsWith("[Trash Info]")) << info.toStdString();
    // The record holds the path percent-encoded with its slashes kept, so "song one.mp3" is looked
    // for as "song%20one.mp3".
    EXPECT_TRUE(info.contains("Path=" + QUrl::toPercentEncoding(dir + "/song one.mp3", "/")))
        << info.toStdString();
    EXPECT_TRUE(info.contains("DeletionDate="));
    EXPECT_TRUE(trashInfoOf("Album").contains("Path="));
    // Nothing was left in the current folder (Qt 6.4's failure mode).
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/song one.mp3"));
}

TEST(GioTrash, MissingItemIsRefusedAndSecondItemOfSameNameKeepsBoth) {
    EXPECT_FALSE(GioMoveToTrash(TestEnv::home() + "/no such file"));
    // An empty name is refused just as a missing file is, and the reason argument may be left out.
    EXPECT_FALSE(GioMoveToTrash(QString()));
    const QString dir = TestEnv::makeTempDir("twice");
    TestEnv::writeFile(dir + "/a/same.txt", "1");
    TestEnv::writeFile(dir + "/b/same.txt", "2");
    DesktopShell shell;
    ASSERT_TRUE(shell.moveToRecycleBin(dir + "/a/same.txt"));
    ASSERT_TRUE(shell.moveToRecycleBin(dir + "/b/same.txt"));
    // The second item has to be stored under a changed name. The pattern counts whatever name it
    // got, as long as it starts with "same" too.
    const QStringList files = QDir(dataHome() + "/Trash/files").entryList({"same*"}, QDir::Files);
    EXPECT_EQ(files.size(), 2) << files.join(",").toStdString();
}

// Four texts go in and three URLs come out, because the empty one opens nothing.
TEST(DesktopShell, OpenTurnsPathsIntoFileUrlsAndKeepsAddresses) {
    DesktopShell shell;
    QList<QUrl> opened;
    shell.setOpener([&](const QUrl& u) { opened << u; });
    shell.open("/music/my song #1.mp3");
    shell.open("http://www.sonabel.example/");
    shell.open("mailto:support@sonabel.example");
    shell.open("");
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile("/music/my song #1.mp3"));
    // Read as a URL, the path would end at '#' and lose "1.mp3" to the fragment. The round trip
    // shows that the whole name survived.
    EXPECT_EQ(opened[0].toLocalFile(), "/music/my song #1.mp3");
    EXPECT_EQ(opened[1].toString(), "http://www.sonabel.example/");
    EXPECT_EQ(opened[2].scheme(), "mailto");
    EXPECT_EQ(opened[2].path(), "support@sonabel.example");
}

TEST(DesktopShell, PrintHandsTheFileToLpEvenWhenItsNameLooksLikeAnOption) {
    const QString dir = TestEnv::makeTempDir("print");
    const QString log = dir + "/lp.log";
    const QString fakeLp = dir + "/lp";
    // The script writes one argument per line. Quoting "$@" keeps "-n 5.txt" together despite its
    // space.
    TestEnv::writeFile(fakeLp, ("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + log + "'\n").toUtf8());
    QFile::setPermissions(fakeLp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TestEnv::writeFile(dir + "/-n 5.txt", "text");
    DesktopShell shell;
    shell.setPrintCommand(fakeLp);
    shell.print(dir + "/-n 5.txt");
    // The shell creates the log before the loop has written to it, so waiting for the file alone
    // could read it empty.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(log) && QFileInfo(log).size() > 0, 5000);
    // The "--" ends lp's options, so what follows is taken as a file name.
    EXPECT_EQ(TestEnv::readFile(log), "--\n" + (dir + "/-n 5.txt\n").toUtf8());
}

TEST(DesktopShell, WithoutAnyBusExploreOpensTheFolderAndPropertiesShowOurDialog) {
    // The test environment has no session bus at all.
    const QString dir = TestEnv::makeTempDir("nobus");
    TestEnv::writeFile(dir + "/a.wav", QByteArray(2048, 'x'));
    QWidget parent;
    DesktopShell shell(&parent);
    QList<QUrl> opened;
    shell.setOpener([&](const QUrl& u) { opened << u; });
    shell.explore(dir);
    // Without a bus there is no reply to wait for, so the opener has already been called when
    // explore() returns.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(dir));

    // A missing file gives false and must leave no dialog behind, or the search below could find
    // the wrong one.
    EXPECT_FALSE(shell.showProperties(dir + "/missing.wav"));
    ASSERT_TRUE(shell.showProperties(dir + "/a.wav"));
    auto* dialog = parent.findChild<FilePropertiesDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "a.wav Properties");
    QStringList texts;
    for (auto* label : dialog->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("a.wav"));
    EXPECT_TRUE(texts.contains(dir));
    EXPECT_TRUE(texts.filter("2,048 bytes").size() == 1) << texts.join("|").toStdString();
    // The group and other permissions depend on the umask of the run, so any text starting with
    // "rw-" will do, provided there is just one.
    EXPECT_TRUE(texts.contains("rw-------") || texts.filter(QRegularExpression("^rw-")).size() == 1);
    dialog->close();
    // Carries out the pending deletion of the closed dialog. Otherwise findChild() below could
    // return the old one instead of the dialog for the second file.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A name that is not UTF-8 ("caf\xE9.wav", Latin-1) shows its own file, shown with U+FFFD.
    TestEnv::writeFileAt(dir.toUtf8() + "/caf\xe9.wav", QByteArray(4096, 'x'));
    ASSERT_TRUE(shell.showProperties(FileNames::decode(dir.toUtf8() + "/caf\xe9.wav")));
    dialog = parent.findChild<FilePropertiesDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("caf\xef\xbf\xbd.wav Properties"));
    texts.clear();
    for (auto* label : dialog->findChildren<QLabel*>()) texts << label->text();
    // The size differs from the first file's 2,048, which proves that the undecodable name led to
    // its own file.
    EXPECT_TRUE(texts.filter("4,096 bytes").size() == 1) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains("File"));
    dialog->close();
}

TEST(DesktopShell, ANameThatIsNotUtf8IsOpenedByItsOwnBytes) {
    DesktopShell shell;
    QList<QUrl> opened;
    shell.setOpener([&](const QUrl& u) { opened << u; });
    shell.open(FileNames::decode(QByteArray("/music/caf\xe9 #1.wav")));
    ASSERT_EQ(opened.size(), 1);
    // The space becomes %20, '#' becomes %23 and the byte E9 stays a single %E9, so the URL names
    // the exact bytes on disk.
    EXPECT_EQ(opened[0].toEncoded(), "file:///music/caf%E9%20%231.wav");
}
}  // namespace
