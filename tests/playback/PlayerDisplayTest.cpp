// The player's signs and direct controls through the real main window with a scripted device:
// pause and its blink, Esc in a description edit, the time box, the CD offset, the slider,
// learned lengths, the program title, the mode panels and the video page.
#include "PlayerFixture.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

TEST_F(PlayerFixture, PausePauseMarksOneTwoOneAndBlinks) {
    setEntries({"a.mp3"});
    run("PLAY");
    EXPECT_EQ(image(0), ImagePlaying);
    EXPECT_EQ(mode(), "Playing");
    run("PAUSE");
    EXPECT_EQ(image(0), ImagePaused);
    EXPECT_EQ(mode(), "Paused");
    EXPECT_EQ(device.modeNow, DeviceMode::Paused);
    EXPECT_TRUE(form().PauseTimer.enabled());
    emit form().PauseTimer.timeout();  // the blink: empty, then "Paused" again
    EXPECT_EQ(mode(), "");
    EXPECT_EQ(state().PlayState, 0);
    emit form().PauseTimer.timeout();
    EXPECT_EQ(mode(), "Paused");
    poll();  // the poll idles while paused
    EXPECT_EQ(mode(), "Paused");
    run("PAUSE");
    EXPECT_EQ(image(0), ImagePlaying);
    EXPECT_EQ(mode(), "Playing");
    EXPECT_EQ(device.modeNow, DeviceMode::Playing);
    EXPECT_FALSE(form().PauseTimer.enabled());
}

TEST_F(PlayerFixture, EscWhileEditingADescriptionCancelsTheEditAndPlaybackGoesOn) {
    h.show();
    setEntries({"a.mp3", "b.mp3"});
    select(0);
    run("PLAY");
    device.take();
    playList()->setFocus();
    playList()->setCurrentIndex(model().index(0, 0));
    playList()->edit(model().index(0, 0));
    state().EditingDescription = true;  // as "Edit description" sets it
    auto* editor = playList()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("typed");
    h.press(Qt::Key_Escape, editor);
    EXPECT_FALSE(state().EditingDescription);
    EXPECT_EQ(model().entry(0).Description, "a");
    EXPECT_EQ(device.take(), QStringList{});  // no stop
    EXPECT_EQ(mode(), "Playing");
    EXPECT_TRUE(state().IsPlaying);
    h.press(Qt::Key_Escape, playList());  // the next Esc stops
    EXPECT_EQ(mode(), "Stoped");
}

TEST_F(PlayerFixture, TheTimeBoxFollowsThePollInBothFormats) {
    device.lengths[path("a.mp3")] = 270000;
    setEntries({"a.mp3", "b.mp3"});
    run("PLAY");
    struct Case {
        int position;
        bool timeRem;
        const char* expected;
    };
    const Case cases[] = {
        {187000, false, " 3:07 of  4:30"}, {187000, true, " 1:23 /  4:30"},
        {59999, false, " 0:59 of  4:30"},  {60000, false, " 1:00 of  4:30"},
        {269999, true, " 0:00 /  4:30"},
    };
    for (const Case& c : cases) {
        if (settings().TimeRem != c.timeRem) {
            QTest::mouseClick(form().ui.stTime, Qt::LeftButton);  // the click runs TIMEREM
            EXPECT_EQ(form().actions.get("TIMEREM")->isChecked(), c.timeRem);
        }
        device.positionNow = c.position;
        poll();
        EXPECT_EQ(timeText(), QString::fromLatin1(c.expected)) << c.position;
    }
    EXPECT_EQ(form().windowTitle(), "a [  0:00 /  4:30 ]");  // both caption options on
    // A file reaching its measured length while still playing goes on (its length may be
    // short); its end of stream moves on.
    device.positionNow = 270000;
    poll();
    EXPECT_EQ(state().PlayingItem, 0);
    device.finish();
    poll();
    EXPECT_EQ(state().PlayingItem, 1);
}

TEST_F(PlayerFixture, ACdTrackCountsFromItsStartOnTheDisc) {
    settings().Loop = false;
    device.cdTracks[5] = {300000, 200000};
    setEntries({"Track05.cda"});
    // The disc's titles in the CD title database (identity 3371973 = 3373C5; key 4 = track 5).
    TestEnv::writeFile(state().WindowsDir + "/cdplayer.ini",
                       "[3373C5]\r\n4=Song\r\ntitle=Disc\r\nartist=Band\r\n");
    run("PLAY");
    EXPECT_EQ(device.take(), (QStringList{"open cdaudio", "seek 300000", "play"}));
    EXPECT_EQ(state().TrackStart, 300000);
    EXPECT_EQ(form().ui.stTitle->text(), "Song / Disc / Band");
    device.positionNow = 300000;
    poll();
    EXPECT_EQ(timeText(), " 0:00 of  3:20");
    slider()->setFocus();
    slider()->setValue(55000);
    QTest::keyClick(slider(), Qt::Key_Right);  // a keyboard seek plays on
    EXPECT_EQ(device.take(), (QStringList{"seek 360000", "play"}));
    EXPECT_EQ(device.modeNow, DeviceMode::Playing);
    EXPECT_EQ(timeText(), " 1:00 of  3:20");
    EXPECT_EQ(model().entry(0).LengthMs, 0);  // a CD track's length is not learned
    device.positionNow = 500000;  // the track's end while the disc plays on
    poll();
    EXPECT_EQ(mode(), "Stoped");
}

TEST_F(PlayerFixture, ADragSeeksAndADragStartedWhilePausedEndsThePause) {
    setEntries({"a.mp3"});
    run("PLAY");
    run("PAUSE");
    device.take();
    slider()->setValue(30000);  // as the thumb is where the user grabs it
    emit slider()->SliderMouseDown(Qt::LeftButton);
    EXPECT_FALSE(form().MPlayerTimer.enabled());
    EXPECT_EQ(mode(), "Paused");
    slider()->setValue(90000);
    emit slider()->SliderMouseMove(Qt::LeftButton);
    emit slider()->SliderMouseMove(Qt::NoButton);  // a move without the button seeks nothing
    emit slider()->SliderChanged();
    emit slider()->SliderMouseUp(Qt::LeftButton);
    EXPECT_EQ(device.take(), (QStringList{"seek 30000", "seek 90000", "seek 90000", "play"}));
    EXPECT_EQ(mode(), "Playing");
    EXPECT_TRUE(form().MPlayerTimer.enabled());
    EXPECT_FALSE(form().PauseTimer.enabled());
    EXPECT_EQ(image(0), ImagePlaying);
    EXPECT_EQ(timeText(), " 1:30 of  3:00");
}

TEST_F(PlayerFixture, ALengthIsLearnedWhileTheEntryPlays) {
    device.lengths[path("a.mp3")] = 61000;
    setEntries({"a.mp3", "b.mp3"});
    model().setLength(1, 5000);
    state().TotalPlayTimeMs = 5000;
    run("PLAY");
    EXPECT_EQ(model().entry(0).LengthMs, 61000);
    EXPECT_EQ(model().entry(0).TimeText, " 1:01");
    EXPECT_EQ(state().TotalPlayTimeMs, 66000);
    EXPECT_EQ(form().ui.pnTotalPlayTime->text(), "Total play time 1:06");
    EXPECT_TRUE(state().PlayListModified);
    EXPECT_EQ(slider()->maximum(), 61000);
    EXPECT_TRUE(slider()->isEnabled());
    state().PlayListModified = false;
    finishAndPoll();  // a known length is kept
    EXPECT_EQ(model().entry(1).LengthMs, 5000);
    EXPECT_FALSE(state().PlayListModified);
}

TEST_F(PlayerFixture, TheTitleBoxAndTheProgramTitleFollowTheOptions) {
    setEntries({"a.mp3"});
    settings().ShowTimeInCaption = false;
    run("PLAY");  // with a selection (TrackPlaying selects it) the description shows
    EXPECT_EQ(form().ui.stTitle->text(), "a");
    EXPECT_EQ(form().windowTitle(), "a");
    QString hint;
    form().programTitle->trayHint = [&](const QString& t) { hint = t; };
    run("STOP");
    EXPECT_EQ(form().windowTitle(), "Sonabel");
    EXPECT_EQ(hint, "Sonabel");
    EXPECT_EQ(form().ui.stTitle->text(), " -");

    settings().TrackPlaying = false;
    settings().ShowTitleInCaption = false;
    run("PLAY");  // nothing selected: the path shows; the program title stays
    EXPECT_EQ(form().ui.stTitle->text(), path("a.mp3"));
    EXPECT_EQ(form().windowTitle(), "Sonabel");
}

TEST_F(PlayerFixture, ModeSwitchesTickTheirActionsAndColourThePanels) {
    struct Case {
        const char* action;
        ClickLabel* panel;
        bool TSettings::*setting;
    };
    const Case cases[] = {
        {"LOOP", form().ui.pnLoop, &TSettings::Loop},
        {"SHUFFLE", form().ui.pnShuffle, &TSettings::Shuffle},
        {"REVERSE", form().ui.pnReverse, &TSettings::Reverse},
        {"INTRO", form().ui.pnIntro, &TSettings::Intro},
    };
    player().ShowModeColours();
    for (const Case& c : cases) {
        const bool before = settings().*c.setting;
        for (bool expected : {!before, before}) {
            QTest::mouseClick(c.panel, Qt::LeftButton);  // a click runs the action
            EXPECT_EQ(settings().*c.setting, expected) << c.action;
            EXPECT_EQ(form().actions.get(c.action)->isChecked(), expected) << c.action;
            EXPECT_EQ(c.panel->palette().color(QPalette::WindowText),
                      expected ? QColor(0, 255, 0) : QColor(0, 128, 0))
                << c.action;
        }
    }
}

TEST_F(PlayerFixture, ThePlayImageShowsWhetherAPlayableEntryStarted) {
    setEntries({"a.mp3", "notes.txt"});
    QAction* play = form().actions.get("PLAY");
    EXPECT_EQ(play->property("imageIndex").toInt(), 1);
    run("PLAY");
    EXPECT_EQ(play->property("imageIndex").toInt(), 20);
    select(1);
    run("PLAY");  // not playable: nothing opens, the image returns to idle, "a" plays on
    EXPECT_EQ(play->property("imageIndex").toInt(), 1);
    EXPECT_EQ(opened(), "a");
    EXPECT_EQ(device.modeNow, DeviceMode::Playing);
}

TEST_F(PlayerFixture, AnEmptyListAsksBeforeLoadingUnlessAutoFillIsOn) {
    int loads = 0;
    player().hooks.load = [&] { ++loads; };
    settings().AutoFillEmpty = false;
    h.dialogs.answers = {ModalResult::No};
    run("PLAY");
    ASSERT_EQ(h.dialogs.asked.size(), 1u);
    EXPECT_EQ(h.dialogs.asked[0].caption, "Warning");
    EXPECT_EQ(h.dialogs.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(h.dialogs.asked[0].text.startsWith("The Play List does not contain any file yet."));
    EXPECT_EQ(loads, 0);
    h.dialogs.answers = {ModalResult::Yes};
    run("PLAY");
    EXPECT_EQ(loads, 1);
    settings().AutoFillEmpty = true;
    run("PLAY");
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(h.dialogs.asked.size(), 2u);
}

TEST_F(PlayerFixture, VideoBringsItsPageForwardUntilTheReset) {
    device.videoFiles.insert(path("movie.avi"));
    setEntries({"movie.avi", "a.mp3"});
    run("PLAY");
    EXPECT_EQ(form().ui.PageControl1->currentWidget(), form().ui.TabSheet3);
    run("PLAYNEXT");  // a sound file: the first page returns
    EXPECT_EQ(form().ui.PageControl1->currentIndex(), 0);
    run("PLAYPREV");
    EXPECT_EQ(form().ui.PageControl1->currentWidget(), form().ui.TabSheet3);
    run("STOP");
    EXPECT_EQ(form().ui.PageControl1->currentIndex(), 0);
}

TEST_F(PlayerFixture, ADoubleClickInThePlayListPlaysAndAClickEndsTheEditFlag) {
    h.show();
    setEntries({"a.mp3", "b.mp3"});
    const QPoint row1 = playList()->visualRect(model().index(1, 0)).center();
    state().EditingDescription = true;
    QTest::mouseClick(playList()->viewport(), Qt::LeftButton, {}, row1);
    EXPECT_FALSE(state().EditingDescription);
    QTest::mouseDClick(playList()->viewport(), Qt::LeftButton, {}, row1);
    EXPECT_EQ(opened(), "b");
}
