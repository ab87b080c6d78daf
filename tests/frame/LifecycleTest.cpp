/*
 * Opens and closes the main window through a harness and checks what the window shows, what the
 * user is asked and whether the settings file gets written. Questions go to scripted dialogs: a
 * test queues replies in `answers` before acting, and each question is recorded in `asked`, in
 * order. The start tests depend on what is on disk when the harness is built. One test leaves the
 * window out and hands `Lifecycle::savedForClose` its saves as lambdas, so that a failure can be
 * thrown at will.
 */
#include "frame/Lifecycle.h"
#include "platform/Error.h"
#include "platform/SettingsStore.h"
#include "playback/Player.h"
#include "support/MainWindowHarness.h"
#include "support/ScriptedDevice.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

// Nothing has been played, so the player's media kind, order index and playing item are all -1, as
// 0 would already be a valid row. The empty `asked` at the end matters too: a clean first start
// must not bother the user with a message.
TEST(MainWindowStart, FirstRunOpensCentredAtTheDesignedSizeWithTheStartState) {
    MainWindowHarness h;
    h.show();
    MainWindow& f = h.form();
    EXPECT_EQ(f.windowTitle(), "Sonabel");
    EXPECT_EQ(f.size(), QSize(658, 489));
    EXPECT_EQ(f.minimumSize(), QSize(400, 400));
    EXPECT_EQ(h.find<QLabel>("stMode")->text(), "Stoped");
    EXPECT_EQ(h.find<QLabel>("stTitle")->text(), " -");
    EXPECT_EQ(h.find<QLabel>("stTime")->text(), "00:00 of 00:00");
    EXPECT_EQ(h.find<QTabWidget>("PageControl1")->currentWidget()->objectName(), "TabSheet1");
    EXPECT_EQ(h.player()->playState(), PlayState::Stopped);
    EXPECT_EQ(h.player()->mediaKind(), -1);
    EXPECT_EQ(h.player()->playOrderIndex(), -1);
    EXPECT_EQ(h.player()->playingItem(), -1);
    EXPECT_FALSE(h.player()->isPlaying());
    EXPECT_TRUE(h.state().FirstShowDone);
    EXPECT_TRUE(h.state().PlayListDir.endsWith("/Kestrane/Sonabel/PlayList/"));
    EXPECT_TRUE(h.dialogs.asked.empty());
}

TEST(MainWindowStart, AnErrorInAStartUpStepIsShownAndSkipsTheRestButTheWindowOpens) {
    // Reading the settings fails at the bookmarks, after ShowHints was read: the message says
    // so, and applying the options, the step after, does not run.
    const QString store = SettingsStore::defaultFileName();
    // Has to be written before the harness is built: the settings are read during its
    // construction, which is why the message can be checked before `show()`.
    TestEnv::writeFile(store, "[General]\nBookmarks=/home/\n[Main]\nShowHints=0\n");
    MainWindowHarness h;
    MainWindow& f = h.form();
    QFile::remove(store);
    EXPECT_EQ(h.dialogs.messages(), QStringList{"Invalid data type for 'Bookmarks'"});
    EXPECT_FALSE(h.settings().ShowHints);  // read before the failure
    EXPECT_TRUE(f.hintsShown());         // the steps after the failure did not run
    h.show();
    EXPECT_TRUE(f.isVisible());
}

namespace {
// One row of the table: the setting and the play state going in, then whether a question and a
// close must come out. `answer` is queued in every row, even where no question is expected.
struct CloseCase {
    const char* name;
    bool warnSetting;
    bool isPlaying;
    int answer;          // answer to the question, if asked
    bool expectQuestion;
    bool expectClosed;
};

class CloseQuestion : public ::testing::TestWithParam<CloseCase> {};
}  // namespace

TEST_P(CloseQuestion, AskedOnlyWhilePlayingWithTheSettingOn) {
    const CloseCase& c = GetParam();
    ScriptedDevice device;
    MainWindowHarness h(&device);
    h.show();
    MainWindow& f = h.form();
    h.settings().WarnCloseIfPlay = c.warnSetting;
    if (c.isPlaying) h.playAnEntry();
    // Guards the table itself: if the entry failed to play, the playing rows would quietly test
    // the stopped case.
    ASSERT_EQ(h.player()->isPlaying(), c.isPlaying);
    h.dialogs.answers.push_back(c.answer);
    const QString store = SettingsStore::defaultFileName();
    // Removed right before the close, so that a file found afterwards can only have been written
    // by the close.
    QFile::remove(store);

    const bool closed = f.close();

    EXPECT_EQ(closed, c.expectClosed);
    EXPECT_EQ(f.isVisible(), !c.expectClosed);
    ASSERT_EQ(h.dialogs.asked.size(), c.expectQuestion ? 1u : 0u);
    if (c.expectQuestion) {
        const auto& q = h.dialogs.asked[0];
        EXPECT_EQ(q.text,
                  "Sonabel in Play mode now. If you close it sound will stopped. Do you really want "
                  "to close the program?");
        EXPECT_EQ(q.caption, "Warning");
        EXPECT_EQ(q.icon, MsgIcon::Question);
        EXPECT_EQ(q.buttons, MsgButtons::OkCancel);
    }
    EXPECT_EQ(QFileInfo::exists(store), c.expectClosed);  // Cancel saves nothing
}

// A question needs both flags. The two rows with true, true differ just in the answer; the other
// two drop one flag each and must close unasked. Those two queue Cancel, so a question asked there
// by mistake would also keep the window open. The lambda turns `name` into the test's suffix,
// which must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseQuestion,
    ::testing::Values(CloseCase{"PlayingOk", true, true, ModalResult::Ok, true, true},
                      CloseCase{"PlayingCancel", true, true, ModalResult::Cancel, true, false},
                      CloseCase{"Stopped", true, false, ModalResult::Cancel, false, true},
                      CloseCase{"SettingOff", false, true, ModalResult::Cancel, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CloseSaves, AFailedSaveStillRunsTheOtherSavesAndAsksBeforeClosing) {
    ScriptedDialogs dialogs;
    AppState state;
    UserSettings settings;
    Lifecycle life(state, settings, dialogs);
    int settingsSaves = 0;
    const auto failingList = [] { throw SonabelError("Cannot write /x/.Play"); };
    // True would mean that the window may close. The first save throws, yet the counter below must
    // reach 1: the error is kept for the question and the next save still runs.
    EXPECT_FALSE(life.savedForClose({failingList, [&] { ++settingsSaves; }}));  // default: No
    EXPECT_EQ(settingsSaves, 1);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text,
              "Cannot write /x/.Play\n\nClose Sonabel anyway? What was not saved will be lost.");
    EXPECT_EQ(dialogs.asked[0].caption, "Sonabel");
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Warning);
    EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNo);

    // Both saves failing: both are named; Yes closes.
    const auto failingSettings = [] {
        throw SonabelError("The settings were not saved to /x/Sonabel.conf: No space left on device.");
    };
    dialogs.answers.push_back(ModalResult::Yes);
    // The messages stand one to a line in the order of the saves, with a blank line before the
    // question.
    EXPECT_TRUE(life.savedForClose({failingList, failingSettings}));
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_TRUE(dialogs.asked[1].text.startsWith(
        "Cannot write /x/.Play\nThe settings were not saved to /x/Sonabel.conf: No space left on "
        "device.\n\n"));

    EXPECT_TRUE(life.savedForClose({[] {}, [&] { ++settingsSaves; }}));
    EXPECT_EQ(settingsSaves, 2);
    EXPECT_EQ(dialogs.asked.size(), 2u);  // nothing failed: nothing asked
}

TEST(MainWindowClose, ASettingsFileThatCannotBeWrittenIsNamedAndTheUserMayCloseAnyway) {
    MainWindowHarness h;
    h.show();
    MainWindow& f = h.form();
    const QString store = SettingsStore::defaultFileName();
    // `mkpath` cannot make a folder where a file of that name exists, so the file goes first.
    QFile::remove(store);
    ASSERT_TRUE(QDir().mkpath(store));  // a folder where the file should be
    // Declared after the harness and so destroyed before it: the folder is gone by the time the
    // window is torn down.
    struct RemovedAtEnd {
        QString folder;
        ~RemovedAtEnd() { QDir(folder).removeRecursively(); }
    } const removed{store};  // even when an assertion ends the test early
    EXPECT_FALSE(f.close());  // the question's default answer: No
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(h.dialogs.asked.size(), 1u);
    EXPECT_EQ(h.dialogs.asked[0].text, "The settings were not saved to " + store +
                                           ": Is a directory.\n\nClose Sonabel anyway? What was "
                                           "not saved will be lost.");
    h.dialogs.answers.push_back(ModalResult::Yes);
    EXPECT_TRUE(f.close());  // the saves are tried again, and Yes closes
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(h.dialogs.asked.size(), 2u);
}

TEST(MainWindowClose, ExitActionRunsTheSameCloseAsTheCloseButton) {
    ScriptedDevice device;
    MainWindowHarness h(&device);
    h.show();
    MainWindow& f = h.form();
    h.playAnEntry();
    h.dialogs.answers.push_back(ModalResult::Cancel);
    h.action("QUIT")->trigger();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(h.dialogs.asked.size(), 1u);
    // The first answer went to the QUIT action's question, so the close by shortcut gets one of
    // its own.
    h.dialogs.answers.push_back(ModalResult::Ok);
    h.press(QKeySequence("Alt+X"));
    EXPECT_FALSE(f.isVisible());
}
