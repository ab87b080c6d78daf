// What the player tells its views, on the player alone with a scripted device: pause and its
// blink, the time box, the CD offset, the slider's handlers, learned lengths, the program
// title, the PLAY image and the video page.
#include "PlayerFixture.h"

TEST_F(PlayerFixture, PausePauseMarksOneTwoOneAndBlinks) {
    setEntries({"a.mp3"});
    run("PLAY");
    EXPECT_EQ(image(0), ImagePlaying);
    EXPECT_EQ(mode(), "Playing");
    run("PAUSE");
    EXPECT_EQ(image(0), ImagePaused);
    EXPECT_EQ(mode(), "Paused");
    EXPECT_EQ(device.modeNow, DeviceMode::Paused);
    EXPECT_TRUE(PauseTimer.enabled());
    emit PauseTimer.timeout();  // the blink: empty, then "Paused" again
    EXPECT_EQ(mode(), "");
    EXPECT_EQ(player().playState(), PlayState::Blank);
    emit PauseTimer.timeout();
    EXPECT_EQ(mode(), "Paused");
    poll();  // the poll idles while paused
    EXPECT_EQ(mode(), "Paused");
    run("PAUSE");
    EXPECT_EQ(image(0), ImagePlaying);
    EXPECT_EQ(mode(), "Playing");
    EXPECT_EQ(device.modeNow, DeviceMode::Playing);
    EXPECT_FALSE(PauseTimer.enabled());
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
            run("TIMEREM");
            EXPECT_EQ(modes.timeRem, c.timeRem);
        }
        device.positionNow = c.position;
        poll();
        EXPECT_EQ(timeText(), QString::fromLatin1(c.expected)) << c.position;
    }
    EXPECT_EQ(title.text(), "a [  0:00 /  4:30 ]");  // both caption options on
    // A file reaching its measured length while still playing goes on (its length may be
    // short); its end of stream moves on.
    device.positionNow = 270000;
    poll();
    EXPECT_EQ(player().playingItem(), 0);
    device.finish();
    poll();
    EXPECT_EQ(player().playingItem(), 1);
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
    EXPECT_EQ(player().trackStart(), 300000);
    EXPECT_EQ(player().titleText(), "Song / Disc / Band");
    device.positionNow = 300000;
    poll();
    EXPECT_EQ(timeText(), " 0:00 of  3:20");
    runGuarded(dialogs, [&] { player().SliderChanged(60000); });  // a keyboard seek plays on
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
    player().SliderMouseDown(30000);  // where the user grabs the thumb
    EXPECT_FALSE(MPlayerTimer.enabled());
    EXPECT_EQ(mode(), "Paused");
    EXPECT_EQ(player().position(), 30000);
    player().SliderMouseMove(90000, Qt::LeftButton);
    player().SliderMouseMove(120000, Qt::NoButton);  // a move without the button seeks nothing
    player().SliderChanged(90000);
    player().SliderMouseUp(90000);
    EXPECT_EQ(device.take(), (QStringList{"seek 30000", "seek 90000", "seek 90000", "play"}));
    EXPECT_EQ(mode(), "Playing");
    EXPECT_TRUE(MPlayerTimer.enabled());
    EXPECT_FALSE(PauseTimer.enabled());
    EXPECT_EQ(image(0), ImagePlaying);
    EXPECT_EQ(timeText(), " 1:30 of  3:00");
}

TEST_F(PlayerFixture, ALengthIsLearnedWhileTheEntryPlays) {
    device.lengths[path("a.mp3")] = 61000;
    setEntries({"a.mp3", "b.mp3"});
    model().setLength(1, 5000);
    run("PLAY");
    EXPECT_EQ(model().entry(0).LengthMs, 61000);
    EXPECT_EQ(model().data(model().index(0, PlayListModel::ColumnTime)).toString(), " 1:01");
    EXPECT_EQ(model().totalPlayTimeMs(), 66000);
    EXPECT_TRUE(state().PlayListModified);
    EXPECT_EQ(player().positionMaximum(), 61000);
    EXPECT_TRUE(player().seekable());
    state().PlayListModified = false;
    finishAndPoll();  // a known length is kept
    EXPECT_EQ(model().entry(1).LengthMs, 5000);
    EXPECT_FALSE(state().PlayListModified);
}

// A file the device opens at no length (its headers tell none) or too short a one: its time
// and the slider follow the device, it can be sought within what has played, and the length
// its end of stream tells reaches the entry and the total, whether the device heard that end
// or the poll found it.
TEST_F(PlayerFixture, AFileMeasuredShortOrNotAtAllShowsItsTimeAndLearnsItsLengthAtTheEnd) {
    struct Case {
        const char* name;
        int toldAtStart;
        bool heardEnd;
    };
    const Case cases[] = {
        {"UnknownEndHeard", 0, true},
        {"UnknownEndPolled", 0, false},
        {"ShortEndHeard", 1200, true},
        {"ShortEndPolled", 1200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state().PlayListModified = false;
        device.lengths[path("a.flac")] = c.toldAtStart;
        setEntries({"a.flac", "b.mp3"});
        model().setLength(1, 5000);
        run("PLAY");
        EXPECT_EQ(player().positionMaximum(), c.toldAtStart);
        EXPECT_EQ(model().entry(0).LengthMs, c.toldAtStart);
        device.advance(1500);
        poll();
        EXPECT_EQ(player().position(), 1500);
        EXPECT_EQ(player().positionMaximum(), 1500);
        EXPECT_TRUE(player().seekable());
        EXPECT_EQ(timeText(), " 0:01 of  0:01");
        device.advance(1000);
        poll();
        EXPECT_EQ(player().position(), 2500);
        player().SliderChanged(1000);  // a keyboard seek, back into what has played
        EXPECT_EQ(device.positionNow, 1000);
        EXPECT_EQ(device.modeNow, DeviceMode::Playing);
        EXPECT_EQ(player().positionMaximum(), 2500);
        EXPECT_EQ(model().entry(0).LengthMs, c.toldAtStart);  // the end tells

        device.lengths[path("a.flac")] = 3200;  // what the device played to its end of stream
        if (c.heardEnd) device.endStream();
        else finishAndPoll();
        EXPECT_EQ(opened(), "a b");
        EXPECT_EQ(model().entry(0).LengthMs, 3200);
        EXPECT_EQ(model().totalPlayTimeMs(), 8200);
        EXPECT_TRUE(state().PlayListModified);
        EXPECT_EQ(model().entry(1).LengthMs, 5000);  // a length the list had is kept
        run("STOP");
    }
}

TEST_F(PlayerFixture, TheTitleBoxAndTheProgramTitleFollowTheOptions) {
    setEntries({"a.mp3"});
    settings().ShowTimeInCaption = false;
    run("PLAY");  // with a selection (TrackPlaying selects it) the description shows
    EXPECT_EQ(player().titleText(), "a");
    EXPECT_EQ(title.text(), "a");
    QString hint;
    QObject hintReader;  // goes before `hint` does
    QObject::connect(&title, &ProgramTitle::changed, &hintReader, [&](const QString& t) { hint = t; });
    run("STOP");
    EXPECT_EQ(title.text(), "Sonabel");
    EXPECT_EQ(hint, "Sonabel");
    EXPECT_EQ(player().titleText(), " -");

    settings().TrackPlaying = false;
    settings().ShowTitleInCaption = false;
    run("PLAY");  // nothing selected: the path shows; the program title stays
    EXPECT_EQ(player().titleText(), path("a.mp3"));
    EXPECT_EQ(title.text(), "Sonabel");
}

TEST_F(PlayerFixture, ThePlayImageShowsWhetherAPlayableEntryStarted) {
    setEntries({"a.mp3", "notes.txt"});
    run("PLAY");
    EXPECT_EQ(playImage, 20);
    select(1);
    run("PLAY");  // not playable: nothing opens, the image returns to idle, "a" plays on
    EXPECT_EQ(playImage, 1);
    EXPECT_EQ(opened(), "a");
    EXPECT_EQ(device.modeNow, DeviceMode::Playing);
}

TEST_F(PlayerFixture, AnEmptyListAsksBeforeLoadingUnlessAutoFillIsOn) {
    int loads = 0;
    player().hooks.load = [&] { ++loads; };
    settings().AutoFillEmpty = false;
    dialogs.answers = {ModalResult::No};
    run("PLAY");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].caption, "Warning");
    EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(dialogs.asked[0].text.startsWith("The Play List does not contain any file yet."));
    EXPECT_EQ(loads, 0);
    dialogs.answers = {ModalResult::Yes};
    run("PLAY");
    EXPECT_EQ(loads, 1);
    settings().AutoFillEmpty = true;
    run("PLAY");
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(dialogs.asked.size(), 2u);
}

TEST_F(PlayerFixture, VideoBringsItsPageForwardUntilTheReset) {
    device.videoFiles.insert(path("movie.avi"));
    setEntries({"movie.avi", "a.mp3"});
    run("PLAY");
    EXPECT_TRUE(videoShown);
    run("PLAYNEXT");  // a sound file: the first page returns
    EXPECT_FALSE(videoShown);
    run("PLAYPREV");
    EXPECT_TRUE(videoShown);
    run("STOP");
    EXPECT_FALSE(videoShown);
}

