/*
 * Checks how SettingsIO carries values between a TSettings, the window's controls and an INI file.
 * Window plays the main window's part: it implements SettingsTargets and passes itself to
 * SettingsIO, so what is asked of it lands in plain fields a test can read. A test either writes
 * the file's text and loads it, or saves and reads the file back through raw(). Loading fills the
 * settings, the folder box and the left panel's visibility; ApplyOptions separately passes
 * settings on to timers, ticks, hints and caption.
 */
#include "support/ErrorOf.h"
#include "frame/SettingsIO.h"
#include "platform/Error.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QSettings>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {
// The first save must write exactly these keys to the Main group, so a setting added to that group
// needs its name here too. Bookmarks is missing because it is stored outside the group.
const QStringList kMainValues = {
    "KBM", "FolderTime", "IntroLen", "SwitchToPlayList", "ReadTimeInPlayList", "AutoStartPlay",
    "HotTrack", "WarningEmpty", "TrackPlaying", "AutoFillEmpty", "ShowFullpathInTip",
    "WarnCloseIfPlay", "WarnReadOnly", "MinToTray", "ShowHints", "ShowTitleInCaption",
    "ShowTimeInCaption", "Loop", "Intro", "Shuffle", "Reverse", "TimeRem", "FileListVisible",
    "LastDir"};

// A stand-in main window with the pieces the settings act on.
struct Window : SettingsTargets {
    // The panel, the folder box and the actions are children of this widget, which deletes them;
    // the raw pointers need no clean-up.
    QWidget main;
    QWidget* leftPanel = new QWidget(&main);
    QComboBox* cbDir = new QComboBox(&main);
    std::map<QString, QAction*> actions;
    Timer folderTimer{0};
    Timer introTimer{0};
    int hotTrackCalls = 0;
    bool hotTrack = false;
    bool hints = true;
    QString folder = "/srv/music/";
    TSettings settings;
    QString storeFile = TestEnv::makeTempDir("io") + "/Kestrane/Sonabel.conf";
    // Declared last so that it is destroyed first, while the settings, timers and widgets it was
    // given still exist.
    std::unique_ptr<SettingsIO> io;

    Window() {
        cbDir->setEditable(true);
        for (const char* n : {"INTRO", "LOOP", "SHUFFLE", "REVERSE", "TIMEREM", "VISIBLE_FILE"}) {
            auto* a = new QAction(n, &main);
            a->setCheckable(true);
            actions[n] = a;
        }
        io = std::make_unique<SettingsIO>(settings, controls(), *this, storeFile);
    }
    SettingsControls controls() {
        return {&main, leftPanel, cbDir, &folderTimer, &introTimer};
    }
    // The count check keeps operator[] from adding a null entry to the map for an unknown name.
    QAction* action(const QString& n) override { return actions.count(n) ? actions[n] : nullptr; }
    void setHotTrack(bool on) override { ++hotTrackCalls; hotTrack = on; }
    QString presentFolder() override { return folder; }
    void setShowHints(bool on) override { hints = on; }
    // QSettings cannot be copied; returning the fresh object works because it is built directly in
    // the caller's place.
    QSettings raw() const { return QSettings(storeFile, QSettings::IniFormat); }
};

}  // namespace

TEST(SettingsIO, EmptyStoreGivesTheDefaultsAndTheFirstSaveWritesEveryMainValue) {
    Window w;
    // The settings, the panel and the folder box are all moved off their defaults, so the load has
    // to reset each of them even though the store is empty.
    w.settings.Loop = false;  // something to be overwritten
    w.leftPanel->hide();
    w.cbDir->addItem("/stale/");
    w.io->LoadSettings();
    EXPECT_EQ(w.settings, TSettings());
    EXPECT_EQ(w.settings.LastDir, TestEnv::home() + "/");
    EXPECT_FALSE(w.leftPanel->isHidden());
    EXPECT_TRUE(w.actions["VISIBLE_FILE"]->isChecked());
    EXPECT_EQ(w.cbDir->count(), 0);

    w.folder = TSettings::defaultLastDir();
    w.io->SaveSettings();
    QSettings raw = w.raw();
    raw.beginGroup("Main");
    QStringList keys = raw.childKeys();
    keys.sort();
    QStringList expected = kMainValues;
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(raw.value("KBM").toString(), "2");
    EXPECT_EQ(raw.value("FolderTime").toString(), "3");
    EXPECT_EQ(raw.value("IntroLen").toString(), "20");
    EXPECT_EQ(raw.value("Loop").toString(), "1");
    EXPECT_EQ(raw.value("Intro").toString(), "0");
    EXPECT_EQ(raw.value("FileListVisible").toString(), "1");
    raw.endGroup();
    // An empty folder box leaves no Bookmarks value at all, not an empty one.
    EXPECT_FALSE(raw.contains("Bookmarks"));
}

TEST(SettingsIO, RoundTripKeepsEveryValue) {
    Window a;
    TSettings& s = a.settings;
    s.SwitchToPlayList = true; s.ReadTimeInPlayList = true; s.AutoStartPlay = false;
    s.HotTrack = false; s.WarningEmpty = false; s.TrackPlaying = false; s.AutoFillEmpty = false;
    s.MinToTray = false; s.ShowHints = false; s.ShowTitleInCaption = false;
    s.ShowTimeInCaption = false; s.ShowFullpathInTip = true; s.WarnCloseIfPlay = false;
    s.WarnReadOnly = false; s.Loop = false; s.Intro = true; s.Shuffle = true; s.Reverse = true;
    s.TimeRem = true; s.KBM = 0; s.FolderTime = 10; s.IntroLen = 0;
    // The comma, the space and the two-byte UTF-8 letter test the escaping: an unquoted comma in
    // an INI value would come back as a list.
    a.folder = "/srv/a, b/m\xc3\xbcsic/";
    a.leftPanel->hide();
    a.cbDir->addItems({"/one/", "", "/two/"});
    a.io->SaveSettings();

    Window b;
    b.storeFile = a.storeFile;
    // The constructor has already built an io on b's own file, so changing storeFile is not enough
    // and io is built again on a's file.
    b.io = std::make_unique<SettingsIO>(b.settings, b.controls(), b, a.storeFile);
    b.io->LoadSettings();
    EXPECT_EQ(b.settings, a.settings);
    EXPECT_EQ(b.settings.LastDir, a.folder);
    EXPECT_TRUE(b.leftPanel->isHidden());
    EXPECT_FALSE(b.actions["VISIBLE_FILE"]->isChecked());
    ASSERT_EQ(b.cbDir->count(), 3);
    EXPECT_EQ(b.cbDir->itemText(2), "/two/");
    // Each entry ends in CR LF, and the empty one in the middle is a bare CR LF, which is how it
    // survives the round trip.
    EXPECT_EQ(SettingsStore(a.storeFile).readBytes("Bookmarks"), QByteArray("/one/\r\n\r\n/two/\r\n"));
}

TEST(SettingsIO, UnreadableNumbersGiveDefaultsAndOutOfRangeValuesAreClamped) {
    struct Case { const char* file; int kbm, folderTime, introLen; };
    // The first row holds no whole numbers, so the defaults 2, 3 and 20 apply. The other rows pass
    // the limits on both sides, which are 0 to 3 for KBM, 0 to 10 for FolderTime and 0 to 50 for
    // IntroLen: 11 becomes 10, -4 becomes 0 and 99 becomes 50.
    const Case cases[] = {
        {"[Main]\nFolderTime=abc\nKBM=\nIntroLen=1.5\n", 2, 3, 20},
        {"[Main]\nKBM=7\nFolderTime=11\nIntroLen=-4\n", 3, 10, 0},
        {"[Main]\nKBM=-1\nFolderTime=-3\nIntroLen=99\n", 0, 0, 50},
    };
    for (const Case& c : cases) {
        Window w;
        TestEnv::writeFile(w.storeFile, c.file);
        w.io->LoadSettings();
        EXPECT_EQ(w.settings.KBM, c.kbm) << c.file;
        EXPECT_EQ(w.settings.FolderTime, c.folderTime) << c.file;
        EXPECT_EQ(w.settings.IntroLen, c.introLen) << c.file;
        EXPECT_EQ(w.settings.LastDir, TSettings::defaultLastDir());
    }
}

TEST(SettingsIO, AValueOfTheWrongTypeStopsTheLoadWhereItIs) {
    Window w;
    // QSettings reads the unquoted "1, 2" as a list of strings, which is no valid value for Intro.
    // Bookmarks is wrong here too, but Intro is met first.
    TestEnv::writeFile(w.storeFile,
                       "[General]\nBookmarks=/home/\n[Main]\nLoop=0\nIntro=1, 2\nLastDir=/x/\n");
    EXPECT_EQ(errorOf([&] { w.io->LoadSettings(); }), "Invalid data type for 'Intro'");
    // A failed load is not rolled back: values read before the error stay in the settings.
    EXPECT_FALSE(w.settings.Loop);                         // read before the failure
    EXPECT_EQ(w.settings.LastDir, TSettings::defaultLastDir());  // never reached

    TestEnv::writeFile(w.storeFile, "[General]\nBookmarks=/home/\n[Main]\nLastDir=/x/\n");
    EXPECT_EQ(errorOf([&] { w.io->LoadSettings(); }), "Invalid data type for 'Bookmarks'");
    // LastDir is already set when Bookmarks fails, so the bookmarks are read after the Main
    // values.
    EXPECT_EQ(w.settings.LastDir, "/x/");
}

TEST(SettingsIO, AnUnwritableStoreNamesTheFileAndWhy) {
    Window w;
    // mkpath makes every part of the path a folder, including the last one with the settings
    // file's name.
    QDir().mkpath(w.storeFile);  // a folder where the file should be
    EXPECT_EQ(errorOf([&] { w.io->SaveSettings(); }),
              "The settings were not saved to " + w.storeFile + ": Is a directory.");
}

TEST(SettingsIO, SavingWritesThePresentFolderAndAnEmptyBookmarkListDeletesTheValue) {
    Window w;
    w.cbDir->addItem("/a/");
    w.io->SaveSettings();
    EXPECT_TRUE(w.raw().contains("Bookmarks"));
    const QString present = w.raw().value("Main/LastDir").toString();
    EXPECT_EQ(present, w.folder);
    w.cbDir->clear();
    w.folder = "?";  // the tree holds no folder: the stored one is kept
    w.io->SaveSettings();
    EXPECT_FALSE(w.raw().contains("Bookmarks"));
    EXPECT_EQ(w.raw().value("Main/LastDir").toString(), present);
    EXPECT_EQ(w.settings.LastDir, present);
}

TEST(SettingsIO, LoadingBookmarksKeepsTheFolderBoxText) {
    Window w;
    w.cbDir->setEditText("/present/");
    int changes = 0;
    // Connected after the text is set, so only changes made by the load are counted.
    QObject::connect(w.cbDir, &QComboBox::currentTextChanged, [&] { ++changes; });
    // @ByteArray(...) is how QSettings marks bytes in an INI file, and the escaped \r\n in it are
    // decoded to the line ends that part the two bookmarks.
    TestEnv::writeFile(w.storeFile, "[General]\nBookmarks=@ByteArray(/b1/\\r\\n/b2/\\r\\n)\n");
    w.io->LoadSettings();
    EXPECT_EQ(w.cbDir->count(), 2);
    // Qt makes the first item added to an empty combo box the current one, so a plain fill would
    // replace this text with /b1/.
    EXPECT_EQ(w.cbDir->currentText(), "/present/");
    EXPECT_EQ(changes, 0);
}

TEST(SettingsIO, ApplyOptionsSetsPeriodsTicksHintsAndCaption) {
    Window w;
    w.main.setWindowTitle("Song - Sonabel");
    w.settings.FolderTime = 3;
    w.settings.IntroLen = 20;
    w.settings.Loop = false;
    w.settings.Shuffle = true;
    w.settings.TimeRem = true;
    w.settings.ShowHints = false;
    w.settings.HotTrack = false;
    // The tick starts out against the setting, so ApplyOptions has to clear it as well as set
    // others.
    w.actions["LOOP"]->setChecked(true);
    w.io->ApplyOptions();
    // FolderTime counts tenths of a second, so 3 gives 300 ms; IntroLen counts seconds, so 20
    // gives 20000 ms.
    EXPECT_EQ(w.folderTimer.interval(), 300);
    EXPECT_EQ(w.introTimer.interval(), 20000);
    EXPECT_FALSE(w.actions["LOOP"]->isChecked());
    EXPECT_TRUE(w.actions["SHUFFLE"]->isChecked());
    EXPECT_TRUE(w.actions["TIMEREM"]->isChecked());
    EXPECT_FALSE(w.actions["INTRO"]->isChecked());
    EXPECT_FALSE(w.actions["REVERSE"]->isChecked());
    EXPECT_FALSE(w.hints);
    EXPECT_EQ(w.hotTrackCalls, 1);
    EXPECT_FALSE(w.hotTrack);
    EXPECT_EQ(w.main.windowTitle(), "Song - Sonabel");  // the title stays while it may show it

    // With titles no longer allowed in the caption, the next ApplyOptions must put the plain
    // program name back.
    w.settings.ShowTitleInCaption = false;
    w.settings.ShowHints = true;
    w.settings.FolderTime = 0;
    w.io->ApplyOptions();
    EXPECT_EQ(w.main.windowTitle(), "Sonabel");
    EXPECT_TRUE(w.hints);
    EXPECT_EQ(w.folderTimer.interval(), 0);
}

