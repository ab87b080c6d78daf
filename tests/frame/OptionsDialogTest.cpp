/*
 * Tests the Options dialog first by itself, then as the OPTIONS action opens it. By itself, it
 * gets settings through `copyFrom`, is worked with clicks, keys and slider values, and gives them
 * back through `copyTo`. In the command tests `onModal` stands in for the user: it receives the
 * dialog, changes controls and returns the modal result. Ok carries the changes on to the
 * settings, timers, window and settings file; Cancel carries them nowhere. The dialog object
 * outlives each opening, so its current page is kept, while the settings are copied in afresh.
 */
#include "frame/OptionsCommand.h"
#include "frame/SettingsIO.h"
#include "frame/OptionsDialog.h"
#include "platform/SettingsStore.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
// Reads the caption whichever way the widget's class stores it; check boxes and radio buttons
// count as buttons. Other widgets, such as the track bars, give an empty string, which is what the
// table below lists for them.
QString textOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}
}  // namespace

TEST(OptionsDialog, HasItsFramePagesAndEveryControlAsDesigned) {
    OptionsDialog d;
    EXPECT_EQ(d.windowTitle(), "Options");
    // A fixed frame: the designed size, or larger where the font needs more.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_GE(d.minimumWidth(), 440);
    EXPECT_GE(d.minimumHeight(), 342);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinMaxButtonsHint);

    // An assertion, not an expectation, because the loop below uses `widget(i)` for three pages
    // without checking for null.
    ASSERT_EQ(d.PageControl1->count(), 3);
    EXPECT_EQ(d.PageControl1->currentIndex(), 0);
    const char* tabs[] = {"General", "File List", "Play List"};
    const char* headers[] = {" General options", " File list options", " Play list options"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.PageControl1->tabText(i), tabs[i]);
        // `findChildren` follows the order of the child objects, so the header has to come before
        // every other label on its page.
        const auto labels = d.PageControl1->widget(i)->findChildren<QLabel*>();
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_EQ(labels.first()->text(), headers[i]);
    }

    // `name` is the object name. It is searched for under its own page only, so a control that
    // moved to another page fails the test just as a missing one does.
    struct Control { int page; const char* name; const char* caption; };
    const Control controls[] = {
        {0, "cbMinToTray", "Minimize to Tray"},
        {0, "cbShowHints", "Show Hints"},
        {0, "cbShowFullPathInTip", "Show full path to file in hints"},
        {0, "cbShowTitleInCaption", "Show Title in program caption"},
        {0, "cbShowTimeInCaption", "Show Time in program caption"},
        {0, "cbWarnIfPlay", "Confirm Exit if Playing"},
        {0, "cbWarnReadOnly", "Warning to rename ReadOnly files"},
        {1, "rgKBM", "Show file size in"},
        {1, "tbFolderTime", ""},
        {1, "Label3", "0 sec"},
        {1, "cbHotTrack", "FileList Hot &Track"},
        {2, "cbSwitch", "Switch to PlayList after load"},
        {2, "cbReadTime", "Read Time in PlayList"},
        {2, "cbAutostart", "Autoplay after load"},
        {2, "cbWarningEmpty", "Warning when nothing to load into PlayList"},
        {2, "tbIntro", ""},
        {2, "Label5", "0 sec"},
        {2, "cbTrackPlaying", "Trace playing file"},
        {2, "cbAutoEmpty", "Auto load current directory into empty PlayList"},
    };
    for (const Control& c : controls) {
        auto* w = d.PageControl1->widget(c.page)->findChild<QWidget*>(c.name);
        ASSERT_TRUE(w) << c.name;
        EXPECT_EQ(textOf(w), c.caption) << c.name;
    }
    // The General page: two columns in reading order.
    EXPECT_EQ(d.cbMinToTray->y(), d.cbShowHints->y());
    EXPECT_LT(d.cbMinToTray->x(), d.cbShowHints->x());

    const auto radios = d.rgKBM->findChildren<QRadioButton*>();
    QStringList items;
    for (auto* r : radios) items << r->text();
    EXPECT_EQ(items, (QStringList{"&Bytes", "&KBytes", "&MBytes", "Auto"}));
    // The two bars count in different units: `tbFolderTime` in tenths of a second, so 10 is 1
    // second, and `tbIntro` in whole seconds, up to 50.
    EXPECT_EQ(d.tbFolderTime->maximum(), 10);
    EXPECT_EQ(d.tbFolderTime->tickInterval(), 1);
    EXPECT_EQ(d.tbIntro->maximum(), 50);
    EXPECT_EQ(d.tbIntro->tickInterval(), 5);
    EXPECT_EQ(d.btOk->text(), "OK");
    EXPECT_TRUE(d.btOk->isDefault());
    EXPECT_EQ(d.btCancel->text(), "Cancel");
}

// The rule under test is that the time may be ticked only while the title is. It has to hold for
// clicks and for values copied in, since stored settings can break it.
TEST(OptionsDialog, CaptionBoxesInterlockBothWaysAlsoWhenCopiedIn) {
    OptionsDialog d;
    UserSettings s;
    d.copyFrom(s);
    EXPECT_TRUE(d.cbShowTitleInCaption->isChecked());
    EXPECT_TRUE(d.cbShowTimeInCaption->isChecked());

    d.cbShowTitleInCaption->click();  // unticking the title unticks the time
    EXPECT_FALSE(d.cbShowTimeInCaption->isChecked());
    d.cbShowTimeInCaption->click();   // the time alone cannot be ticked
    EXPECT_FALSE(d.cbShowTimeInCaption->isChecked());
    d.cbShowTitleInCaption->click();  // ticking the title leaves the time as it is
    EXPECT_FALSE(d.cbShowTimeInCaption->isChecked());
    d.cbShowTimeInCaption->click();
    EXPECT_TRUE(d.cbShowTimeInCaption->isChecked());

    s.ShowTitleInCaption = false;  // a stored time without title is unticked on the way in
    s.ShowTimeInCaption = true;
    d.copyFrom(s);
    EXPECT_FALSE(d.cbShowTimeInCaption->isChecked());
    // A fresh `UserSettings` has the time switched on, as the first checks show, so false here
    // proves that `copyTo` wrote the unticked box back.
    UserSettings back;
    d.copyTo(back);
    EXPECT_FALSE(back.ShowTimeInCaption);
}

TEST(OptionsDialog, TrackBarLabelsFollowThePosition) {
    OptionsDialog d;
    // A slider starts at 0 and emits no change when set to 0 again, so the labels cannot wait for
    // a signal to get their first text.
    EXPECT_EQ(d.Label3->text(), "0 sec");  // from the first opening on, position 0 too
    EXPECT_EQ(d.Label5->text(), "0 sec");
    UserSettings s;
    d.copyFrom(s);
    EXPECT_EQ(d.Label3->text(), "0.3 sec");
    EXPECT_EQ(d.Label5->text(), "20 sec");
    struct Case { int folder; const char* folderText; int intro; const char* introText; };
    // Folder values are tenths: 7 reads "0.7 sec", and 10 reads "1 sec" without a decimal. The
    // last two rows repeat 10, where the slider reports no change and the label must simply stay.
    const Case cases[] = {{0, "0 sec", 0, "0 sec"}, {3, "0.3 sec", 3, "3 sec"},
                          {7, "0.7 sec", 10, "10 sec"}, {10, "1 sec", 20, "20 sec"},
                          {10, "1 sec", 50, "50 sec"}};
    for (const Case& c : cases) {
        d.tbFolderTime->setValue(c.folder);
        d.tbIntro->setValue(c.intro);
        EXPECT_EQ(d.Label3->text(), c.folderText);
        EXPECT_EQ(d.Label5->text(), c.introText);
    }
}

TEST(OptionsDialog, EscCancelsAndEnterIsOk) {
    OptionsDialog d;
    // `takeFirst` empties the spy after each round, so the count must be exactly 1 every time; a
    // dialog that finished twice for one key would be caught.
    QSignalSpy finished(&d, &QDialog::finished);
    // `open()` returns at once, where `exec()` would block before the key could be sent.
    d.open();
    QTest::keyClick(&d, Qt::Key_Escape);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.takeFirst().at(0).toInt(), ModalResult::Cancel);
    d.open();
    QTest::keyClick(&d, Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.takeFirst().at(0).toInt(), ModalResult::Ok);
    d.open();
    d.close();  // the close box
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.takeFirst().at(0).toInt(), ModalResult::Cancel);
    // Each close stored the dialog's placement.
    EXPECT_TRUE(SettingsStore().readString("TOptForm", "ShowCmd", "") == "1");
}

namespace {
QString storeFile() { return SettingsStore::defaultFileName(); }
}  // namespace

TEST(OptionsCommand, CancelAfterMovingBothTrackBarsChangesAndWritesNothing) {
    MainWindowHarness h;
    MainWindow& f = h.form();
    const UserSettings before = h.settings();
    // With the file gone, any write made by the cancelled dialog would show as a new file.
    QFile::remove(storeFile());
    h.dialogs.onModal = [](QDialog& dialog) {
        // The cast is unchecked and holds only because the OPTIONS action is the one thing
        // triggered here and it opens an `OptionsDialog`.
        auto& d = static_cast<OptionsDialog&>(dialog);
        d.tbFolderTime->setValue(9);
        d.tbIntro->setValue(45);
        d.cbShowHints->setChecked(false);
        return ModalResult::Cancel;
    };
    h.action("OPTIONS")->trigger();
    ASSERT_EQ(h.dialogs.asked.size(), 1u);
    EXPECT_EQ(h.dialogs.asked[0].caption, "Options");
    EXPECT_EQ(h.settings(), before);
    EXPECT_FALSE(QFileInfo::exists(storeFile()));
    // The interval is the folder time in tenths times 100 ms: the untouched 3 gives 300, while the
    // 9 set in the dialog would have given 900.
    EXPECT_EQ(h.folderTimer().interval(), 300);
    EXPECT_TRUE(f.hintsShown());
    // The controls keep what the user did until the next opening overwrites them.
    auto* d = h.windows->OptForm.get();
    EXPECT_EQ(d->tbIntro->value(), 45);
    h.dialogs.onModal = [](QDialog& dialog) {
        // The 45 left in the control is replaced by 20, the value still in the settings, before
        // the dialog is shown again.
        EXPECT_EQ(static_cast<OptionsDialog&>(dialog).tbIntro->value(), 20);
        return ModalResult::Cancel;
    };
    h.action("OPTIONS")->trigger();
}

TEST(OptionsCommand, OkAppliesListsTheFolderAgainAndSaves) {
    MainWindowHarness h;
    MainWindow& f = h.form();
    int listings = 0;
    QObject::connect(h.options(), &OptionsCommand::listFolderAgain, [&] { ++listings; });
    h.dialogs.onModal = [](QDialog& dialog) {
        auto& d = static_cast<OptionsDialog&>(dialog);
        d.tbFolderTime->setValue(5);
        d.tbIntro->setValue(10);
        d.cbShowHints->setChecked(false);
        d.cbShowTitleInCaption->setChecked(false);
        d.setKbmIndex(0);
        d.cbHotTrack->setChecked(false);
        d.PageControl1->setCurrentIndex(2);
        return ModalResult::Ok;
    };
    // Puts a song into the caption first, so that unticking the title option has something to take
    // away.
    f.setWindowTitle("Song - Sonabel");
    // Set straight in the settings, past the LOOP action. After Ok the action must be unticked as
    // well and the file must say 0, so the dialog may not overwrite Loop with an older value.
    h.settings().Loop = false;  // flipped by the mode action meanwhile
    h.action("OPTIONS")->trigger();

    EXPECT_TRUE(h.dialogs.messages().isEmpty()) << h.dialogs.messages().join("|").toStdString();
    EXPECT_EQ(h.settings().FolderTime, 5);
    EXPECT_EQ(h.settings().IntroLen, 10);
    EXPECT_EQ(h.settings().KBM, 0);
    EXPECT_FALSE(h.settings().ShowTimeInCaption);  // went with the title
    // Both timers are in milliseconds, but the options differ in unit: 5 tenths make 500, and 10
    // whole seconds make 10000.
    EXPECT_EQ(h.folderTimer().interval(), 500);
    EXPECT_EQ(h.introTimer().interval(), 10000);
    EXPECT_FALSE(h.action("LOOP")->isChecked());
    EXPECT_FALSE(f.hintsShown());
    EXPECT_EQ(f.windowTitle(), "Sonabel");
    // Several options changed, yet the folder is listed once for the whole Ok, not once per
    // option.
    EXPECT_EQ(listings, 1);

    // A store opened now shows what was saved, not just what the settings object in memory holds.
    SettingsStore store;
    EXPECT_EQ(store.readString("Main", "FolderTime", ""), "5");
    EXPECT_EQ(store.readString("Main", "IntroLen", ""), "10");
    EXPECT_EQ(store.readString("Main", "KBM", ""), "0");
    EXPECT_EQ(store.readString("Main", "ShowHints", ""), "0");
    EXPECT_EQ(store.readString("Main", "HotTrack", ""), "0");
    EXPECT_EQ(store.readString("Main", "Loop", ""), "0");

    // The page last used comes back at the next opening.
    int page = -1;
    // `page` starts at -1, which no page has, so the check also fails if the dialog never opens.
    h.dialogs.onModal = [&](QDialog& dialog) {
        page = static_cast<OptionsDialog&>(dialog).PageControl1->currentIndex();
        return ModalResult::Cancel;
    };
    h.action("OPTIONS")->trigger();
    EXPECT_EQ(page, 2);
}

TEST(OptionsCommand, WorksWithoutAFolderListing) {
    MainWindowHarness h;
    // Null for receiver and slot drops every connection of this signal, so it is emitted to
    // nobody; Ok must still finish without a message.
    QObject::disconnect(h.options(), &OptionsCommand::listFolderAgain, nullptr, nullptr);
    // No `onModal` is set here, so the result comes from the queued answer and the controls stay
    // as copied in.
    h.dialogs.answers.push_back(ModalResult::Ok);
    h.action("OPTIONS")->trigger();
    EXPECT_TRUE(h.dialogs.messages().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(storeFile()));
}
