// The settings as a user meets them: start, close with Alt+X, edit the file, start again.
#include "frame/MainWindow.h"
#include "widgets/DirTree.h"
#include "platform/FileNames.h"
#include "platform/SettingsStore.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/stat.h>

namespace {
// The tests here share this one path, so a test that depends on the file's state removes it,
// writes it or replaces it before opening a window.
QString confFile() { return TestEnv::home() + "/.config/Kestrane/Sonabel.conf"; }

// ASSERT_FALSE needs a function that returns void, and its failure leaves only this helper: the
// calling test carries on with its own checks.
void closeWithAltX(MainWindowHarness& h) {
    h.press(QKeySequence("Alt+X"));
    ASSERT_FALSE(h.form().isVisible()) << "the window did not close";
}

// Compares with the '=' included, so "Loop" does not match a longer key that begins the same way.
// Groups are ignored: the first matching line in the file wins, and a key that is absent gives an
// empty array.
QByteArray lineOf(const QByteArray& file, const QByteArray& key) {
    for (const QByteArray& line : file.split('\n'))
        if (line.startsWith(key + '=')) return line;
    return {};
}
}  // namespace

TEST(SettingsRun, EmptyHomeThenHandEditedFileKeepsTheUsersValues) {
    QFile::remove(confFile());  // empty also when run after other tests in one process
    {
        // The block ends this run before the file is looked at, so the checks below see what a
        // finished run left on disk.
        MainWindowHarness h;
        h.show();
        EXPECT_EQ(h.form().size(), QSize(658, 489));
        closeWithAltX(h);
        EXPECT_TRUE(h.dialogs.messages().isEmpty()) << h.dialogs.messages().join("|").toStdString();
    }
    ASSERT_TRUE(QFileInfo::exists(confFile()));
    {
        QSettings raw(confFile(), QSettings::IniFormat);
        const UserSettings d;
        const std::pair<const char*, QString> expected[] = {
            {"SwitchToPlayList", "0"}, {"ReadTimeInPlayList", "0"}, {"AutoStartPlay", "1"},
            {"HotTrack", "1"}, {"WarningEmpty", "1"}, {"TrackPlaying", "1"},
            {"AutoFillEmpty", "1"}, {"MinToTray", "1"}, {"ShowHints", "1"},
            {"ShowTitleInCaption", "1"}, {"ShowTimeInCaption", "1"},
            {"ShowFullpathInTip", "0"}, {"WarnCloseIfPlay", "1"}, {"WarnReadOnly", "1"},
            {"Loop", "1"}, {"Intro", "0"}, {"Shuffle", "0"}, {"Reverse", "0"},
            {"TimeRem", "0"}, {"KBM", "2"}, {"FolderTime", "3"}, {"IntroLen", "20"},
            {"FileListVisible", "1"}, {"LastDir", TestEnv::home() + "/"}};
        raw.beginGroup("Main");
        // The count catches keys that should not be there; the loop catches missing ones, since an
        // absent key reads as an empty string and no expected value is empty.
        EXPECT_EQ(raw.childKeys().size(), int(std::size(expected)));
        for (const auto& [name, value] : expected)
            EXPECT_EQ(raw.value(name).toString(), value) << name;
        // Without leaving the group, the next two lookups would search below "Main" and not from
        // the root of the file.
        raw.endGroup();
        EXPECT_FALSE(raw.contains("Bookmarks"));
        EXPECT_TRUE(raw.contains("TForm1/Geometry"));
    }

    // The user edits the file by hand.
    QByteArray text = TestEnv::readFile(confFile());
    text.replace("Loop=1", "Loop=0").replace("KBM=2", "KBM=0");
    // Non-ASCII bytes written as the program writes them: hexadecimal escapes.
    text = "[General]\nBookmarks=@ByteArray(/home/user/Music/\\r\\n/srv/m\\xc3\\xbcsic/\\r\\n)\n\n" + text;
    TestEnv::writeFile(confFile(), text);
    // Kept as raw text as well as decoded bytes: a second run that wrote the same bytes with other
    // escapes would pass the byte comparison but fail this one.
    const QByteArray bookmarksLine = lineOf(text, "Bookmarks");
    const QByteArray bookmarkBytes = SettingsStore(confFile()).readBytes("Bookmarks");
    // Checks that the hand-written escapes decode to two folders, each ended by CR LF, before the
    // second run depends on them.
    ASSERT_EQ(bookmarkBytes, QByteArray("/home/user/Music/\r\n/srv/m\xc3\xbcsic/\r\n"));

    {
        MainWindowHarness h;
        h.show();
        EXPECT_FALSE(h.settings().Loop);
        EXPECT_FALSE(h.action("LOOP")->isChecked());
        EXPECT_EQ(h.settings().KBM, 0);
        auto* cbDir = h.find<QComboBox>("cbDir");
        // The line break after the last folder must not add a third, empty row. The assertion also
        // guards the access to row 1 below.
        ASSERT_EQ(cbDir->count(), 2);
        EXPECT_EQ(cbDir->itemText(1), QString::fromUtf8("/srv/m\xc3\xbcsic/"));
        closeWithAltX(h);
    }
    const QByteArray after = TestEnv::readFile(confFile());
    SettingsStore store(confFile());
    EXPECT_EQ(store.readString("Main", "Loop", ""), "0");
    EXPECT_EQ(store.readString("Main", "KBM", ""), "0");
    EXPECT_EQ(store.readBytes("Bookmarks"), bookmarkBytes);
    EXPECT_EQ(lineOf(after, "Bookmarks"), bookmarksLine);
}

TEST(SettingsRun, AFolderWhoseNameIsNotUtf8IsLeftForTheNearestFolderAbove) {
    // The settings file is UTF-8 text: "m\xFCsik" (Latin-1) could only be stored as a name
    // that is not the folder's.
    const QString parent = TestEnv::makeTempDir("last") + "/";
    const QByteArray odd = parent.toUtf8() + "m\xfcsik/";
    // The system call takes the bytes as they are, with no QString in between that would have to
    // encode the lone 0xFC.
    ASSERT_EQ(::mkdir(odd.constData(), 0755), 0);
    {
        MainWindowHarness h;
        h.show();
        h.ui().dirtree1->setDirectory(FileNames::decode(odd));
        // The odd name must survive decoding and encoding unchanged. Otherwise the tree would
        // stand in some other folder and the LastDir check would prove nothing.
        ASSERT_EQ(FileNames::encode(h.ui().dirtree1->Directory()), odd);
        closeWithAltX(h);
        EXPECT_TRUE(h.dialogs.messages().isEmpty()) << h.dialogs.messages().join("|").toStdString();
    }
    EXPECT_EQ(SettingsStore(confFile()).readString("Main", "LastDir", ""), parent);
    MainWindowHarness h;
    h.show();
    EXPECT_EQ(h.ui().dirtree1->Directory(), parent);
}

TEST(SettingsRun, AStoredValueOfTheWrongTypeIsShownAndTheWindowStillOpens) {
    // In the INI format of QSettings an unquoted comma separates list items, so this value is the
    // list "1", "2" and not a single number.
    TestEnv::writeFile(confFile(), "[Main]\nLoop=1, 2\n");
    MainWindowHarness h;
    h.show();
    EXPECT_EQ(h.dialogs.messages(), QStringList{"Invalid data type for 'Loop'"});
    EXPECT_TRUE(h.form().isVisible());
}

TEST(SettingsRun, ANamedPipeInPlaceOfTheSettingsFileGivesTheDefaultsWithAMessage) {
    QFile::remove(confFile());
    // mkfifo does not create missing parent folders, and this test may be the first in the process
    // to need them.
    QDir().mkpath(QFileInfo(confFile()).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(confFile()).constData(), 0600), 0);
    {
        MainWindowHarness h;
        h.show();  // would wait for a writer of the pipe for good
        EXPECT_TRUE(h.form().isVisible());
        ASSERT_FALSE(h.dialogs.messages().isEmpty());
        EXPECT_TRUE(h.dialogs.messages()[0].contains("is not a regular file"))
            << h.dialogs.messages()[0].toStdString();
        const UserSettings defaults;
        EXPECT_EQ(h.settings().Loop, defaults.Loop);
        EXPECT_EQ(h.settings().KBM, defaults.KBM);
    }
    EXPECT_FALSE(QFileInfo(confFile()).isFile());  // the pipe is left as it was
    // Later tests use the same path and must not meet the pipe.
    QFile::remove(confFile());
}
