// The real main window and the real GStreamer device (on a null sink) driven through its
// media-player interface on a private bus, with playerctl, dbus-send and dbus-monitor as the
// desktop would use them.
#include "desktop/Mpris.h"
#include "frame/MainWindow.h"
#include "widgets/ClickLabel.h"
#include "media/GstPlayerDevice.h"
#include "widgets/SeekSlider.h"
#include "playback/Player.h"
#include "playlists/CurrentPlayList.h"
#include "playlists/TimeFormat.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/PrivateBus.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Runs the main window with real devices on a private bus and checks each command from several
// sides: the signals the monitor recorded, the window's labels and settings, and what playerctl
// reads back. SetUp builds the bus connection, two devices and the window harness, loads three
// files of ten seconds and then starts the monitor. Waits for an announcement begin at the length
// of the monitor's text before the action, so older signals do not satisfy them. The two colours
// are those a mode label takes when its mode is on or off. One test leaves the fixture aside and
// plays without a bus.
const QColor On(0, 255, 0), Off(0, 128, 0);

// The fixture owns the devices and the connection and lends the harness plain pointers to them, so
// the harness has to go first. Without dbus-daemon or playerctl the tests are skipped rather than
// failed.
class MprisWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus.started()) GTEST_SKIP() << "no dbus-daemon";
        if (QStandardPaths::findExecutable("playerctl").isEmpty()) GTEST_SKIP() << "no playerctl";
        GstPlayerDevice::Options playing;
        // A fakesink needs no sound hardware, and sync=true makes it consume audio at the speed of
        // the clock. Without that the ten-second files would rush through and the position checks
        // would mean nothing.
        playing.audioSink = QStringLiteral("fakesink sync=true");
        device = std::make_unique<GstPlayerDevice>(playing);
        // Copied from the first options, so the second device uses the same silent sink and
        // differs in lengthFromHeaders alone.
        GstPlayerDevice::Options measuring = playing;
        measuring.lengthFromHeaders = true;
        slave = std::make_unique<GstPlayerDevice>(measuring);
        connection = std::make_unique<QDBusConnection>(bus.connect("sonabel"));
        h = std::make_unique<MainWindowHarness>(device.get(), slave.get(), connection.get());
        UserSettings& s = h->settings();
        // With these modes off the order is predictable: play starts at row 0 and next goes to row
        // 1.
        s.Loop = s.Shuffle = s.Reverse = s.Intro = false;
        s.ReadTimeInPlayList = true;
        // The flags were set directly and not through their actions, so the labels are brought
        // into line here before a test compares their colours.
        h->player()->ShowModeColours();

        dir = TestEnv::makeTempDir("mpris");
        std::vector<PlayListEntry> entries;
        for (const char* name : {"one", "two", "three"}) {
            PlayListEntry e;
            e.Description = QString::fromLatin1(name);
            e.Path = dir + "/" + name + ".wav";
            // Ten seconds leave room for the seek to 4 s and the further 3 s without reaching the
            // end of the file.
            MediaFixtures::write(MediaFixtures::Kind::Wav, e.Path, 10.0);
            entries.push_back(e);
        }
        // Loading this way leaves the list unmodified, which the OpenUri test requires before it
        // adds a file.
        h->currentPlayList()->model().loadEntries(entries);  // as read from its file
        h->show();
        bus.startMonitor();
    }
    // The harness is destroyed before the connection it points to. This also runs after a skipped
    // SetUp, when both pointers are still null and reset() does nothing.
    void TearDown() override {
        h.reset();
        connection.reset();
    }

    MainWindow& form() { return h->form(); }
    // A failing exit code is recorded as a test failure but does not stop the test; the output is
    // returned either way.
    QString playerctl(QStringList args) {
        const auto r = bus.run("playerctl", QStringList{"--player=sonabel"} + args);
        EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString() << ": " << r.err.toStdString();
        return r.out;
    }
    /// Runs a playerctl command and waits until the monitor saw `announced` after it.
    void command(QStringList args, const QString& announced) {
        // Taken before the command runs, because the signal may be recorded before playerctl has
        // ended. A mark taken afterwards could lie behind it, and the wait would run out.
        const int from = bus.monitored().size();
        playerctl(args);
        EXPECT_TRUE(bus.waitForMonitored(announced, from))
            << args.join(' ').toStdString() << " announced no " << announced.toStdString() << " in\n"
            << bus.monitored().mid(from).toStdString();
    }
    // playerctl prints seconds with a fraction, whereas the slider counts milliseconds. Output
    // that is no number becomes 0.
    double positionSeconds() { return playerctl({"position"}).toDouble(); }

    // Declared first and so destroyed last: the bus outlives the connection and the window that
    // use it.
    PrivateBus bus;
    std::unique_ptr<GstPlayerDevice> device, slave;
    std::unique_ptr<QDBusConnection> connection;
    std::unique_ptr<MainWindowHarness> h;
    QString dir;
};
}  // namespace

TEST_F(MprisWindow, PlayerctlDrivesTheTransportAndTheModesAsTheKeysDo) {
    EXPECT_TRUE(bus.run("playerctl", {"-l"}).out.split('\n').contains("sonabel"));
    EXPECT_EQ(playerctl({"status"}), "Stopped");

    command({"play"}, "string \"Playing\"");
    EXPECT_EQ(h->ui().stMode->text(), "Playing");
    EXPECT_EQ(h->player()->playingItem(), 0);
    EXPECT_EQ(playerctl({"status"}), "Playing");
    const QStringList meta = playerctl({"metadata", "--format", "{{title}}|{{mpris:length}}|{{xesam:url}}"}).split('|');
    // Fatal on purpose, as the lines below index three parts.
    ASSERT_EQ(meta.size(), 3);
    EXPECT_EQ(meta[0], "one");
    // Ten seconds are 10000000 microseconds, and the slack of 50000 is 50 ms. The next check is
    // exact: the length sent must be the player's own milliseconds times 1000.
    EXPECT_NEAR(meta[1].toLongLong(), 10000000LL, 50000);
    EXPECT_EQ(meta[1].toLongLong(), qlonglong(h->player()->trackLength()) * 1000);
    EXPECT_EQ(meta[2], QUrl::fromLocalFile(dir + "/one.wav").toString(QUrl::FullyEncoded));

    command({"pause"}, "string \"Paused\"");
    EXPECT_EQ(h->ui().stMode->text(), "Paused");
    EXPECT_EQ(device->mode(), DeviceMode::Paused);
    EXPECT_EQ(playerctl({"status"}), "Paused");
    command({"play"}, "string \"Playing\"");
    EXPECT_EQ(device->mode(), DeviceMode::Playing);

    // Waits for the title and not the status, since the status reads Playing both before and after
    // the step.
    command({"next"}, "string \"two\"");
    EXPECT_EQ(h->player()->playingItem(), 1);
    EXPECT_EQ(playerctl({"metadata", "title"}), "two");
    command({"previous"}, "string \"one\"");
    EXPECT_EQ(h->player()->playingItem(), 0);

    // To a position, then on by an offset: the slider follows, the device plays on.
    const int from = bus.monitored().size();
    playerctl({"position", "4"});
    // A jump is told by the Seeked signal; MPRIS does not announce Position among the changed
    // properties.
    EXPECT_TRUE(bus.waitForMonitored("member=Seeked", from));
    // The file plays on while the commands run, so the slider may already be past 4000; 600 ms
    // allow for that.
    EXPECT_NEAR(h->ui().Slider->value(), 4000, 600);
    EXPECT_NEAR(positionSeconds(), 4.0, 0.6);
    playerctl({"position", "3+"});
    // From about 4 s, three more make 7 s. The upper bound of 8500 catches an offset applied
    // twice, which would land near 10000.
    EXPECT_TRUE(QTest::qWaitFor([&] { return h->ui().Slider->value() >= 7000; }, 2000));
    EXPECT_LT(h->ui().Slider->value(), 8500);
    EXPECT_NEAR(positionSeconds(), 7.0, 0.8);
    EXPECT_EQ(device->mode(), DeviceMode::Playing);
    EXPECT_EQ(h->ui().stMode->text(), "Playing");

    command({"loop", "Playlist"}, "string \"Playlist\"");
    EXPECT_TRUE(h->settings().Loop);
    EXPECT_TRUE(h->actions().get("LOOP")->isChecked());
    EXPECT_EQ(h->ui().pnLoop->palette().color(QPalette::WindowText), On);
    EXPECT_EQ(playerctl({"loop"}), "Playlist");
    // The value is a boolean and has no telling text of its own, so the wait looks for the
    // property's name.
    command({"shuffle", "On"}, "string \"Shuffle\"");
    EXPECT_TRUE(h->settings().Shuffle);
    EXPECT_EQ(h->ui().pnShuffle->palette().color(QPalette::WindowText), On);
    EXPECT_EQ(playerctl({"shuffle"}), "On");
    command({"loop", "None"}, "string \"None\"");
    EXPECT_FALSE(h->settings().Loop);
    EXPECT_EQ(h->ui().pnLoop->palette().color(QPalette::WindowText), Off);

    command({"stop"}, "string \"Stopped\"");
    EXPECT_EQ(h->ui().stMode->text(), "Stoped");
    EXPECT_TRUE(h->player()->userStopped());
    EXPECT_FALSE(h->ui().Slider->isEnabled());
    EXPECT_EQ(playerctl({"status"}), "Stopped");
    // Checked at the end to cover the whole run: no command on the way may have raised a message.
    EXPECT_TRUE(h->dialogs.messages().isEmpty()) << h->dialogs.messages().join('\n').toStdString();
}

TEST_F(MprisWindow, TheWindowsOwnChangesAreAnnouncedToo) {
    // Changes made in the window, not on the bus, reach the desktop as well.
    int from = bus.monitored().size();
    h->actions().get("PLAY")->trigger();
    EXPECT_TRUE(bus.waitForMonitored("string \"Playing\"", from));
    from = bus.monitored().size();
    h->press(QKeySequence("Esc"));
    EXPECT_TRUE(bus.waitForMonitored("string \"Stopped\"", from));
    // Stopped, the poll is off: the mode switch alone announces itself.
    from = bus.monitored().size();
    // The click goes to the label itself, so this covers the way from the mouse to the
    // announcement and not just the action behind it.
    QTest::mouseClick(h->ui().pnLoop, Qt::LeftButton);
    EXPECT_TRUE(bus.waitForMonitored("string \"Playlist\"", from, 400));
    // The player tells its changes itself: a start that is neither an action nor a tick of a
    // timer (the poll never fires here) is announced as well.
    h->mplayerTimer().setInterval(0);
    from = bus.monitored().size();
    h->player()->PlayEntryAtRow(1);
    EXPECT_TRUE(bus.waitForMonitored("string \"Playing\"", from));
    // Looked up without a second wait: the new title must have been announced by the time Playing
    // was seen.
    EXPECT_TRUE(bus.monitored().mid(from).contains("two"));
}

TEST_F(MprisWindow, RaiseBringsTheWindowBackFromTheTray) {
    // With this setting, minimising hides the window and shows the tray icon. That is the state
    // Raise has to undo.
    h->settings().MinToTray = true;
    form().showMinimized();
    // Hiding happens through the event loop, so it is waited for; the tray is checked after it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form().isVisible(); }, 2000));
    ASSERT_TRUE(h->tray.visible);

    // Sent with dbus-send because playerctl has no command for Raise.
    const auto r = bus.run("dbus-send", {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.sonabel",
                                         "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Raise"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Both must hold together: the window is back and the tray icon is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form().isVisible() && !h->tray.visible; }, 2000));
    EXPECT_FALSE(form().isMinimized());
}

TEST_F(MprisWindow, QuitAsksTheCloseQuestionWhilePlaying) {
    h->actions().run("PLAY");
    ASSERT_TRUE(h->player()->isPlaying());
    // The answer is queued before Quit is sent, so the question finds it ready when it comes up.
    h->dialogs.answers = {ModalResult::Cancel};
    const auto r = bus.run("dbus-send", {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.sonabel",
                                         "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Quit"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();  // answered before the question is asked
    // The reply does not wait for the user, so the question may come after dbus-send has ended and
    // has to be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !h->dialogs.messages().isEmpty(); }, 2000));
    ASSERT_EQ(h->dialogs.messages().size(), 1);
    EXPECT_TRUE(h->dialogs.messages()[0].startsWith("Sonabel in Play mode now."));
    EXPECT_TRUE(form().isVisible());  // cancelled
    // Cancelling leaves the player playing and still answering on the bus.
    EXPECT_EQ(playerctl({"status"}), "Playing");
}

TEST_F(MprisWindow, OpenUriAppendsTheFileAndPlaysIt) {
    const QString four = dir + "/four.wav";
    MediaFixtures::write(MediaFixtures::Kind::Wav, four, 2.0);
    ASSERT_FALSE(h->currentPlayList()->model().modified());
    // The file has no tags, so it is announced under its file name, which is also the description
    // it gets in the list.
    command({"open", QUrl::fromLocalFile(four).toString()}, "string \"four.wav\"");

    const PlayListModel& model = h->currentPlayList()->model();
    // Three entries from SetUp and the new one, which is therefore row 3. The check is fatal
    // because entry(3) is read next.
    ASSERT_EQ(model.count(), 4);
    EXPECT_EQ(model.entry(3).Path, four);
    EXPECT_EQ(model.entry(3).Description, "four.wav");
    EXPECT_NEAR(model.entry(3).LengthMs, 2000, 30);  // measured as it was added
    // SetUp loaded its entries without a length, so the total is that of the new file alone, about
    // 2000 ms.
    EXPECT_EQ(model.totalPlayTimeMs(), model.entry(3).LengthMs);
    EXPECT_EQ(h->ui().pnTotalPlayTime->text(), FormatTotalPlayTime(model.totalPlayTimeMs()));
    EXPECT_TRUE(h->currentPlayList()->model().modified());
    EXPECT_EQ(h->player()->playingItem(), 3);
    EXPECT_EQ(playerctl({"status"}), "Playing");
    EXPECT_EQ(playerctl({"metadata", "title"}), "four.wav");

    // With Shuffle on the file asked for plays all the same.
    h->actions().run("SHUFFLE");
    const QString five = dir + "/five.wav";
    MediaFixtures::write(MediaFixtures::Kind::Wav, five, 2.0);
    command({"open", QUrl::fromLocalFile(five).toString()}, "string \"five.wav\"");
    // The second file is appended as row 4. Shuffle could have picked another of the five rows, so
    // both the row and the path are checked.
    EXPECT_EQ(h->player()->playingItem(), 4);
    EXPECT_EQ(h->player()->playingPath(), five);
}

// Uses no fixture, so it also runs on a machine without dbus-daemon or playerctl.
TEST(MprisWithoutBus, TheWindowStartsAndPlaysSilently) {
    // The test process's session bus is "disabled:", as on a machine without one.
    GstPlayerDevice::Options options;
    options.audioSink = QStringLiteral("fakesink sync=true");
    // Declared before the harness, which keeps a pointer to it, and so destroyed after it.
    GstPlayerDevice device(options);
    MainWindowHarness h(&device);
    // The Mpris object exists even without a bus; it is merely not attached.
    ASSERT_NE(h.mpris(), nullptr);
    EXPECT_FALSE(h.mpris()->attached());
    const QString dir = TestEnv::makeTempDir("nobus");
    PlayListEntry e;
    e.Description = "solo";
    e.Path = MediaFixtures::cached(MediaFixtures::Kind::Wav, dir, 2.0);
    h.currentPlayList()->model().loadEntries({e});  // as read from its file
    h.actions().run("PLAY");
    EXPECT_EQ(h.ui().stMode->text(), "Playing");
    h.actions().run("STOP");
    EXPECT_EQ(h.ui().stMode->text(), "Stoped");
    EXPECT_TRUE(h.dialogs.messages().isEmpty());
}

TEST_F(MprisWindow, TheTagsOfATaggedFlacAndMp3ReachTheDesktop) {
    const QString flac = dir + "/night.flac", mp3 = dir + "/day.mp3";
    MediaFixtures::writeTagged(MediaFixtures::Kind::Flac, flac, 2.0, {"Night Song", "The Band", "Live at Home", 3});
    MediaFixtures::writeTagged(MediaFixtures::Kind::Mp3Xing, mp3, 2.0, {"Day Song", "Another Band", "Studio", 7});
    std::vector<PlayListEntry> entries;
    for (const QString& path : {flac, mp3}) {
        PlayListEntry e;
        // A description equal to the file name lets the title tag win. Any other text here would
        // be published as the title instead.
        e.Description = QFileInfo(path).fileName();  // as the file list adds it
        e.Path = path;
        entries.push_back(e);
    }
    // Replaces the three files of SetUp, so row 0 is now the FLAC and row 1 the MP3.
    h->currentPlayList()->model().loadEntries(entries);  // as read from its file
    const QString format = "{{xesam:title}}|{{xesam:artist}}|{{xesam:album}}|{{xesam:trackNumber}}|{{xesam:url}}";

    command({"play"}, "string \"Playing\"");
    EXPECT_EQ(h->player()->playingItem(), 0);
    // The four tag fields come from the file and the last one from its path; a tag that was not
    // read would leave its place between the bars empty.
    EXPECT_EQ(playerctl({"metadata", "--format", format}),
              "Night Song|The Band|Live at Home|3|" + QUrl::fromLocalFile(flac).toString(QUrl::FullyEncoded));
    // The play list still describes the entry by its file name.
    EXPECT_EQ(h->currentPlayList()->model().entry(0).Description, "night.flac");

    command({"next"}, "Day Song");
    EXPECT_EQ(h->player()->playingItem(), 1);
    EXPECT_EQ(playerctl({"metadata", "--format", format}),
              "Day Song|Another Band|Studio|7|" + QUrl::fromLocalFile(mp3).toString(QUrl::FullyEncoded));
    // Without a format playerctl prints a table with padded columns, hence the \s+ between key and
    // value in the patterns below.
    const QString all = playerctl({"metadata"});
    EXPECT_TRUE(all.contains(QRegularExpression("xesam:artist\\s+Another Band"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QRegularExpression("xesam:trackNumber\\s+7"))) << all.toStdString();
    // The tags are used for the bus alone and are not written back into the entry.
    EXPECT_EQ(h->currentPlayList()->model().entry(1).Description, "day.mp3");
}
