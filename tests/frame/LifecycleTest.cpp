#include "core/ErrorGuard.h"
#include "platform/Error.h"
#include "playback/Player.h"
#include "support/MainWindowHarness.h"

#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(MainWindowStart, FirstRunOpensCentredAtTheDesignedSizeWithTheStartState) {
    MainWindowHarness h;
    h.show();
    TForm1& f = h.form();
    EXPECT_EQ(f.windowTitle(), "Sonabel");
    EXPECT_EQ(f.size(), QSize(658, 489));
    EXPECT_EQ(f.minimumSize(), QSize(400, 400));
    EXPECT_EQ(h.find<QLabel>("stMode")->text(), "Stoped");
    EXPECT_EQ(h.find<QLabel>("stTitle")->text(), " -");
    EXPECT_EQ(h.find<QLabel>("stTime")->text(), "00:00 of 00:00");
    EXPECT_EQ(h.find<QTabWidget>("PageControl1")->currentWidget()->objectName(), "TabSheet1");
    EXPECT_EQ(f.player->playState(), PlayState::Stopped);
    EXPECT_EQ(f.player->mediaKind(), -1);
    EXPECT_EQ(f.player->playOrderIndex(), -1);
    EXPECT_EQ(f.player->playingItem(), -1);
    EXPECT_FALSE(f.player->isPlaying());
    EXPECT_TRUE(f.state.FirstShowDone);
    EXPECT_TRUE(f.state.PlayListDir.endsWith("/Kestrane/Sonabel/PlayList/"));
    EXPECT_TRUE(h.dialogs.asked.empty());
}

TEST(MainWindowStart, AnErrorInAStartUpStepIsShownAndSkipsTheRestButTheWindowOpens) {
    // The window's own start-up already ran in the harness; run the steps again with a failing
    // step to see the guard at work.
    MainWindowHarness h;
    TForm1& f = h.form();
    bool later = false;
    f.lifecycle.hooks.rebuildPlayListTree = [] { throw SonabelError("library unreadable"); };
    f.lifecycle.hooks.loadSettings = [&] { later = true; };
    f.ui.stMode->setText("Playing");
    runGuarded(h.dialogs, [&] { f.lifecycle.FormCreate("w", "p/"); });
    EXPECT_EQ(h.dialogs.messages(), QStringList{"library unreadable"});
    EXPECT_FALSE(later);
    EXPECT_EQ(f.ui.stMode->text(), "Playing");  // the steps after the failure did not run
    h.show();
    EXPECT_TRUE(f.isVisible());
}

namespace {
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
    MainWindowHarness h;
    h.show();
    TForm1& f = h.form();
    int saves = 0;
    f.lifecycle.hooks.savePlayListIfModified = [&] { ++saves; };
    f.lifecycle.hooks.saveSettings = [&] { ++saves; };
    f.settings.WarnCloseIfPlay = c.warnSetting;
    f.lifecycle.hooks.isPlaying = [&c] { return c.isPlaying; };  // the player's IsPlaying
    h.dialogs.answers.push_back(c.answer);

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
    EXPECT_EQ(saves, c.expectClosed ? 2 : 0);  // Cancel saves nothing
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloseQuestion,
    ::testing::Values(CloseCase{"PlayingOk", true, true, ModalResult::Ok, true, true},
                      CloseCase{"PlayingCancel", true, true, ModalResult::Cancel, true, false},
                      CloseCase{"Stopped", true, false, ModalResult::Cancel, false, true},
                      CloseCase{"SettingOff", false, true, ModalResult::Cancel, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainWindowClose, AFailedSaveOnCloseStillRunsTheOtherSavesAndAsksBeforeClosing) {
    MainWindowHarness h;
    h.show();
    TForm1& f = h.form();
    int settingsSaves = 0;
    f.lifecycle.hooks.savePlayListIfModified = [] { throw SonabelError("Cannot write /x/.Play"); };
    f.lifecycle.hooks.saveSettings = [&] { ++settingsSaves; };
    EXPECT_FALSE(f.close());  // the question's default answer: No
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(settingsSaves, 1);
    ASSERT_EQ(h.dialogs.asked.size(), 1u);
    EXPECT_EQ(h.dialogs.asked[0].text,
              "Cannot write /x/.Play\n\nClose Sonabel anyway? What was not saved will be lost.");
    EXPECT_EQ(h.dialogs.asked[0].caption, "Sonabel");
    EXPECT_EQ(h.dialogs.asked[0].icon, MsgIcon::Warning);
    EXPECT_EQ(h.dialogs.asked[0].buttons, MsgButtons::YesNo);

    // Both saves failing: both are named; Yes closes.
    f.lifecycle.hooks.saveSettings = [] {
        throw SonabelError("The settings were not saved to /x/Sonabel.conf: No space left on device.");
    };
    h.dialogs.answers.push_back(ModalResult::Yes);
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(h.dialogs.asked.size(), 2u);
    EXPECT_TRUE(h.dialogs.asked[1].text.startsWith(
        "Cannot write /x/.Play\nThe settings were not saved to /x/Sonabel.conf: No space left on "
        "device.\n\n"));
}

TEST(MainWindowClose, ExitActionRunsTheSameCloseAsTheCloseButton) {
    MainWindowHarness h;
    h.show();
    TForm1& f = h.form();
    f.lifecycle.hooks.isPlaying = [] { return true; };
    h.dialogs.answers.push_back(ModalResult::Cancel);
    h.action("QUIT")->trigger();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(h.dialogs.asked.size(), 1u);
    h.dialogs.answers.push_back(ModalResult::Ok);
    h.press(QKeySequence("Alt+X"));
    EXPECT_FALSE(f.isVisible());
}
