// The media-player object on a private bus, with a player of the test's own behind it:
// which action each request runs in each state, and what the bus is answered.
#include "desktop/Mpris.h"
#include "support/FakeMprisPlayer.h"
#include "support/PrivateBus.h"
#include "support/TestEnv.h"

#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// A view of the second entry in a list of three, ten seconds long. The cases below use play state
// 1 for running and 2 or 0 for paused; isPlaying stays true in all of them, so a pause is told by
// playState alone.
MprisView playing(int playState = 1) {
    MprisView v;
    v.isPlaying = true;
    v.playState = playState;
    v.mediaKind = 0;
    v.playingItem = 2;
    v.playingPath = "/music/b.wav";
    v.description = "b";
    v.trackLengthMs = 10000;
    v.entryCount = 3;
    v.seekable = true;
    return v;
}

class MprisBus : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp leaves out the test body, but TearDown still runs, with mpris still
        // null.
        if (!bus.started()) GTEST_SKIP() << "no dbus-daemon";
        if (QStandardPaths::findExecutable("playerctl").isEmpty()) GTEST_SKIP() << "no playerctl";
        mpris = std::make_unique<Mpris>(player);
        ASSERT_TRUE(mpris->attach(bus.connect("sonabel")));
    }
    // Drops the object while the bus and the fake player it refers to are still there.
    void TearDown() override { mpris.reset(); }

    PrivateBus::Result playerctl(QStringList args) {
        return bus.run("playerctl", QStringList{"--player=sonabel"} + args);
    }
    // Calls a method directly and waits for its reply, so an error answer from the object shows as
    // a non-zero exit code with its text in err. Arguments take dbus-send's "type:value" form, and
    // the interface defaults to the player's.
    PrivateBus::Result send(const QString& method, const QStringList& args = {},
                            const QString& iface = "org.mpris.MediaPlayer2.Player") {
        return bus.run("dbus-send", QStringList{"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.sonabel",
                                                "/org/mpris/MediaPlayer2", iface + "." + method} + args);
    }
    /// The recorded calls once the queued requests have run.
    QStringList settled() {
        // Requests are answered first and run later from the event loop, so reading the calls
        // without this wait could miss them.
        QTest::qWait(20);
        return player.calls;
    }

    PrivateBus bus;
    FakeMprisPlayer player;
    std::unique_ptr<Mpris> mpris;
};
}  // namespace

TEST_F(MprisBus, ListedWithItsNameAndIdentity) {
    EXPECT_EQ(mpris->serviceName(), "org.mpris.MediaPlayer2.sonabel");
    const auto list = bus.run("playerctl", {"-l"});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.split('\n').contains("sonabel")) << list.out.toStdString();

    // Reads one property and returns the printed reply, type included, which is why the checks
    // look for text such as "boolean true".
    const auto get = [&](const char* iface, const char* name) {
        return send("Get", {QStringLiteral("string:%1").arg(iface), QStringLiteral("string:%1").arg(name)},
                    "org.freedesktop.DBus.Properties").out;
    };
    EXPECT_TRUE(get("org.mpris.MediaPlayer2", "Identity").contains("\"Sonabel\""));
    EXPECT_TRUE(get("org.mpris.MediaPlayer2", "DesktopEntry").contains("\"sonabel\""));
    EXPECT_TRUE(get("org.mpris.MediaPlayer2", "CanRaise").contains("boolean true"));
    EXPECT_TRUE(get("org.mpris.MediaPlayer2", "CanQuit").contains("boolean true"));
    EXPECT_TRUE(get("org.mpris.MediaPlayer2.Player", "CanControl").contains("boolean true"));
    EXPECT_TRUE(get("org.mpris.MediaPlayer2.Player", "Volume").contains("double 1"));
    // The device has no volume of its own: a change is refused, not ignored.
    const auto setVolume = send("Set", {"string:org.mpris.MediaPlayer2.Player", "string:Volume", "variant:double:0.5"},
                                "org.freedesktop.DBus.Properties");
    // The refusal has to reach the caller as an error reply, which dbus-send turns into this exit
    // code.
    EXPECT_NE(setVolume.exitCode, 0);
}

// PAUSE switches between running and paused, so Play and Pause have to look at the state first.
// Play on a paused entry runs PAUSE, but on a running one it runs nothing, since PAUSE would stop
// the sound there.
TEST_F(MprisBus, EachRequestRunsTheActionItsKeyWouldInThatState) {
    struct Case {
        MprisView view;
        const char* command;
        QStringList expected;
    };
    MprisView stopped;
    stopped.entryCount = 3;
    // Straight to the methods: playerctl itself leaves out some (Pause while CanPause is off).
    const Case cases[] = {
        {stopped, "Play", {"PLAY"}},
        {playing(), "Play", {}},
        {playing(2), "Play", {"PAUSE"}},        // resumes
        {playing(), "Pause", {"PAUSE"}},
        {playing(2), "Pause", {}},
        {stopped, "Pause", {}},
        {playing(), "PlayPause", {"PAUSE"}},
        {playing(0), "PlayPause", {"PAUSE"}},  // paused, in the blank phase of the blink
        {stopped, "PlayPause", {"PLAY"}},
        {playing(), "Stop", {"STOP"}},
        {stopped, "Stop", {"STOP"}},            // sets UserStopped, as Esc does
        {playing(), "Next", {"PLAYNEXT"}},
        {playing(), "Previous", {"PLAYPREV"}},
    };
    for (const Case& c : cases) {
        player.now = c.view;
        player.calls.clear();
        const auto r = send(c.command);
        // A request that runs no action is still answered as a success.
        EXPECT_EQ(r.exitCode, 0) << c.command << ": " << r.err.toStdString();
        EXPECT_EQ(settled(), c.expected) << c.command << " in " << MprisPlaybackStatus(c.view).toStdString();
    }
}

// LOOP and SHUFFLE are switches, while the bus asks for a state. With loop already on, a request
// for "Playlist" must run nothing, or it would turn the loop off.
TEST_F(MprisBus, ModesSwitchOnlyWhenTheyDiffer) {
    struct Case {
        bool loop, shuffle;
        QStringList args;
        QStringList expected;
    };
    const Case cases[] = {
        {false, false, {"loop", "Playlist"}, {"LOOP"}},
        {true, false, {"loop", "Playlist"}, {}},
        {true, false, {"loop", "None"}, {"LOOP"}},
        {false, false, {"loop", "Track"}, {}},  // no mode for it
        {false, false, {"shuffle", "On"}, {"SHUFFLE"}},
        {false, true, {"shuffle", "On"}, {}},
        {false, true, {"shuffle", "Off"}, {"SHUFFLE"}},
    };
    for (const Case& c : cases) {
        player.now.loop = c.loop;
        player.now.shuffle = c.shuffle;
        player.calls.clear();
        const auto r = playerctl(c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(settled(), c.expected) << c.args.join(' ').toStdString();
    }
}

TEST_F(MprisBus, LoopTrackIsAnsweredWithTheModeInForce) {
    bus.startMonitor();
    // Remembers how much the monitor has seen, so that only traffic after this point can satisfy
    // the checks.
    const int from = bus.monitored().size();
    ASSERT_EQ(playerctl({"loop", "Track"}).exitCode, 0);
    // The caller asked for "Track" and may believe it is set, so the mode still in force has to be
    // announced although nothing changed.
    EXPECT_TRUE(bus.waitForMonitored("\"LoopStatus\"", from));
    EXPECT_TRUE(bus.monitored().mid(from).contains("string \"None\""));
    EXPECT_TRUE(settled().isEmpty());
}

TEST_F(MprisBus, SeeksStayInsideTheEntryAndPastTheEndGoOn) {
    player.now = playing();
    player.positionMs = 4000;
    bus.startMonitor();
    struct Case {
        QStringList args;
        QStringList expected;
        int positionAfter;
    };
    // Each case starts where the one before ended, so their order matters. From 4000 ms, two
    // seconds on is 6000; ten back would be -4000 and is held at 0; then 7500 is set outright. 11
    // seconds exceeds the 10-second entry and is dropped, while 7500 + 5000 = 12500 runs past the
    // end and moves to the next entry without touching the position.
    const Case cases[] = {
        {{"position", "2+"}, {"seek 6000"}, 6000},
        {{"position", "10-"}, {"seek 0"}, 0},
        {{"position", "7.5"}, {"seek 7500"}, 7500},  // SetPosition on the entry playing
        {{"position", "11"}, {}, 7500},              // beyond the entry: ignored
        {{"position", "5+"}, {"PLAYNEXT"}, 7500},    // past the end: the next entry
    };
    for (const Case& c : cases) {
        player.calls.clear();
        const auto r = playerctl(c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(settled(), c.expected) << c.args.join(' ').toStdString();
        EXPECT_EQ(player.positionMs, c.positionAfter);
    }
    EXPECT_TRUE(bus.monitored().contains("member=Seeked"));
    // The bus counts in microseconds and the player in milliseconds: 7500 ms goes out as 7500000.
    EXPECT_TRUE(bus.monitored().contains("int64 7500000"));

    // A position asked for an entry that is no longer playing changes nothing.
    player.calls.clear();
    // One second lies well inside the entry, so the entry's path is the only ground for ignoring
    // this.
    send("SetPosition", {"objpath:/org/kestrane/Sonabel/Entry/1", "int64:1000000"});
    EXPECT_TRUE(settled().isEmpty());
    // Nothing seeks while the entry cannot be sought.
    player.now.seekable = false;
    // The same position would be accepted if the entry could be sought, so the flag alone decides.
    playerctl({"position", "1"});
    EXPECT_TRUE(settled().isEmpty());
}

TEST_F(MprisBus, OpenUriOpensLocalMediaFilesAndRefusesTheRest) {
    const QString dir = TestEnv::makeTempDir("uri");
    TestEnv::writeFile(dir + "/c.wav", "RIFF");
    const auto ok = playerctl({"open", QUrl::fromLocalFile(dir + "/c.wav").toString()});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    // The player is given a plain path, not the URI that came over the bus.
    EXPECT_EQ(settled(), QStringList{"open " + dir + "/c.wav"});

    player.calls.clear();
    // Sent without playerctl, so that the error text of the reply can be read.
    const auto remote = send("OpenUri", {"string:http://example.invalid/a.mp3"});
    EXPECT_NE(remote.exitCode, 0);
    EXPECT_TRUE(remote.err.contains("Sonabel opens only local files")) << remote.err.toStdString();
    const auto missing = send("OpenUri", {"string:" + QUrl::fromLocalFile(dir + "/gone.wav").toString()});
    EXPECT_TRUE(missing.err.contains("File not found")) << missing.err.toStdString();
    // Checked after both refusals: neither request may have reached the player.
    EXPECT_TRUE(settled().isEmpty());
}

TEST_F(MprisBus, RaiseAndQuitAreHandedToTheWindow) {
    // Raise and Quit belong to the base interface, so the default one of send() has to be
    // replaced.
    EXPECT_EQ(send("Raise", {}, "org.mpris.MediaPlayer2").exitCode, 0);
    EXPECT_EQ(send("Quit", {}, "org.mpris.MediaPlayer2").exitCode, 0);
    EXPECT_EQ(settled(), (QStringList{"raise", "quit"}));
}

TEST_F(MprisBus, ASecondSonabelTakesAnInstanceName) {
    FakeMprisPlayer other;
    Mpris second(other);
    // Joins over a connection of its own while the fixture's object holds the plain name on the
    // same bus, so the second has to fall back to a name with a suffix.
    ASSERT_TRUE(second.attach(bus.connect("second")));
    EXPECT_TRUE(second.serviceName().startsWith("org.mpris.MediaPlayer2.sonabel.instance"));
    const auto list = bus.run("playerctl", {"-l"});
    // One player to a line: both must be listed, the first not pushed out by the second.
    EXPECT_EQ(list.out.split('\n').size(), 2) << list.out.toStdString();
}
