// One Sonabel per session, on a private session bus: the program started as the desktop
// starts it, later launches handing their files and commands to the first one, which plays
// real files (GStreamer finds no sound device here and plays into its fallback sink).
#include "support/MediaFixtures.h"
#include "support/PrivateBus.h"
#include "support/TestEnv.h"
#include "ProgramRun.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <csignal>

namespace {
class OneProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus.started()) GTEST_SKIP() << "no dbus-daemon";
        if (QStandardPaths::findExecutable("playerctl").isEmpty()) GTEST_SKIP() << "no playerctl";
        dir = TestEnv::makeTempDir("launch");
        for (const char* name : {"one.wav", "two.wav", "album/b.wav", "album/a.wav"}) {
            QDir().mkpath(QFileInfo(dir + "/" + name).absolutePath());
            MediaFixtures::write(MediaFixtures::Kind::Wav, dir + "/" + name, 30);
        }
        TestEnv::writeFile(dir + "/album/notes.txt", "not media");
        env = ProgramRun::environment({{"DBUS_SESSION_BUS_ADDRESS", bus.address()}});
    }
    void TearDown() override {
        for (QProcess* p : {&first, &other}) {
            if (p->state() == QProcess::NotRunning) continue;
            ::kill(pid_t(p->processId()), SIGCONT);  // a test may have stopped it
            p->terminate();
            if (!p->waitForFinished(10000)) p->kill();
            p->waitForFinished(5000);
        }
    }

    QString playerctl(const QStringList& args) {
        return bus.run("playerctl", QStringList{"--player=sonabel"} + args).out;
    }
    /// Waits until the running Sonabel reports `status` with the entry titled `title`.
    bool reaches(const QString& status, const QString& title) {
        return ProgramRun::waitUntil([&] {
            return playerctl({"status"}) == status && playerctl({"metadata", "title"}) == title;
        });
    }
    /// The names on the bus that begin with `prefix`.
    QStringList namesLike(const QString& prefix) {
        const PrivateBus::Result r = bus.run(
            "dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus.ListNames"});
        QStringList names;
        for (QString line : r.out.split('\n')) {
            line = line.trimmed();
            if (!line.startsWith("string \"")) continue;
            const QString name = line.mid(8).chopped(1);
            if (name.startsWith(prefix)) names << name;
        }
        return names;
    }
    ProgramRun::Result launch(const QStringList& args) { return ProgramRun::run(args, env, dir); }
    void signal(QProcess& p, int sig) { ASSERT_EQ(::kill(pid_t(p.processId()), sig), 0); }
    /// Keeps the event loop turning for `ms`, `p` running throughout; false when it ended.
    bool keepsRunning(QProcess& p, int ms) {
        return !ProgramRun::waitUntil([&] { return p.state() == QProcess::NotRunning; }, ms);
    }

    PrivateBus bus;
    QString dir;
    QProcessEnvironment env;
    QProcess first, other;
};

TEST_F(OneProgram, LaterLaunchesHandTheirFilesAndCommandsToTheFirst) {
    ProgramRun::start(first, {"one.wav"}, env, dir);
    ASSERT_TRUE(reaches("Playing", "one.wav"));
    EXPECT_EQ(namesLike("org.mpris.MediaPlayer2.sonabel"), QStringList{"org.mpris.MediaPlayer2.sonabel"});
    EXPECT_EQ(namesLike("example.sonabel."), QStringList{"example.sonabel.Sonabel"});

    // A second launch hands its file over and ends; it never showed a window of its own (it
    // never came on the bus as a second player), and the first plays the file.
    ProgramRun::Result r = launch({"two.wav"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(reaches("Playing", "two.wav"));
    EXPECT_EQ(namesLike("org.mpris.MediaPlayer2.sonabel"), QStringList{"org.mpris.MediaPlayer2.sonabel"});
    EXPECT_EQ(first.state(), QProcess::Running);

    // --enqueue adds the folder's media files behind and leaves two.wav playing; the launches
    // are acted on in their order, so the pause comes after the folder was added.
    r = launch({"--enqueue", "album"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = launch({"--pause"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(reaches("Paused", "two.wav"));
    // The next entry is the folder's first media file in the file list's order.
    r = launch({"--next"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(reaches("Playing", "a.wav"));
    r = launch({"-f"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(reaches("Playing", "b.wav"));

    // A bad file is named by the launch and changes nothing in the running one.
    r = launch({"missing.wav"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "sonabel: No such file or folder: missing.wav\n");
    r = launch({"--pause"});
    EXPECT_TRUE(reaches("Paused", "b.wav"));
}

TEST_F(OneProgram, TwoLaunchesAtTheSameMomentLeaveOneProgram) {
    ProgramRun::start(first, {}, env, dir);
    ProgramRun::start(other, {}, env, dir);
    ASSERT_TRUE(first.waitForStarted(10000) && other.waitForStarted(10000));
    // One of them hands over (to the other, which raises its window) and ends with 0.
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        return first.state() == QProcess::NotRunning || other.state() == QProcess::NotRunning;
    }));
    QProcess& ended = first.state() == QProcess::NotRunning ? first : other;
    QProcess& running = &ended == &first ? other : first;
    EXPECT_EQ(ended.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ended.exitCode(), 0) << ended.readAllStandardError().toStdString();
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return !namesLike("org.mpris.MediaPlayer2.sonabel").isEmpty(); }));
    EXPECT_EQ(namesLike("org.mpris.MediaPlayer2.sonabel"), QStringList{"org.mpris.MediaPlayer2.sonabel"});
    EXPECT_EQ(running.state(), QProcess::Running);
}
// A launch is told it failed only when nothing was done: while its call waits in a Sonabel that
// is stopped (or busy), it waits too, however long, and ends as that one answers.
TEST_F(OneProgram, ALaunchWaitsForTheAnswerOfAStoppedSonabel) {
    ProgramRun::start(first, {"one.wav"}, env, dir);
    ASSERT_TRUE(reaches("Playing", "one.wav"));
    signal(first, SIGSTOP);
    ProgramRun::start(other, {"two.wav"}, env, dir);
    // Longer than the ten seconds a launch once gave up after, saying it was not answered.
    EXPECT_TRUE(keepsRunning(other, 12000)) << other.readAllStandardError().toStdString();
    signal(first, SIGCONT);
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return other.state() == QProcess::NotRunning; }));
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(other.readAllStandardError()),
              "sonabel: waiting for the Sonabel already running to answer\n");
    EXPECT_TRUE(reaches("Playing", "two.wav"));
}

// A Sonabel that dies with a launch's call unanswered did nothing with it: the launch holds the
// name now and opens its files itself.
TEST_F(OneProgram, ALaunchWhoseSonabelDiesDuringTheHandOverOpensItsFilesItself) {
    ProgramRun::start(first, {"one.wav"}, env, dir);
    ASSERT_TRUE(reaches("Playing", "one.wav"));
    signal(first, SIGSTOP);
    ProgramRun::start(other, {"two.wav"}, env, dir);
    ASSERT_TRUE(keepsRunning(other, 3000));  // its call waits in the stopped one
    signal(first, SIGKILL);
    first.waitForFinished(10000);
    EXPECT_TRUE(reaches("Playing", "two.wav")) << other.readAllStandardError().toStdString();
    EXPECT_EQ(other.state(), QProcess::Running);
    EXPECT_EQ(namesLike("example.sonabel."), QStringList{"example.sonabel.Sonabel"});
}
}  // namespace
