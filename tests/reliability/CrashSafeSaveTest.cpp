// Saves that survive being killed: a child process saves a 5,000-entry play list (and, in the
// other test, the settings) over and over and is killed with SIGKILL at a random moment, 200
// rounds each. After every kill the file is the old version or the new one, whole; the next
// save leaves nothing but the file itself in its folder.
#include "SaveVersions.h"

#include "platform/SettingsStore.h"
#include "playlists/PlayListFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
constexpr int Rounds = 200;

// The child save loop, started with its stdout on a pipe.
class SaveLoop {
public:
    SaveLoop(const char* mode, const QString& file) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const QByteArray fileArg = QFile::encodeName(file);
        char* argv[] = {const_cast<char*>(SONABEL_SAVE_LOOP), const_cast<char*>(mode),
                        const_cast<char*>(fileArg.constData()), nullptr};
        if (posix_spawn(&pid_, SONABEL_SAVE_LOOP, &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        readFd_ = fds[0];
    }
    ~SaveLoop() {
        if (pid_ > 0) killAndReap();
        if (readFd_ >= 0) close(readFd_);
    }
    /// Waits for the child's "saving now" byte (at most 20 s).
    bool waitUntilSaving() {
        pollfd p{readFd_, POLLIN, 0};
        char c = 0;
        return pid_ > 0 && poll(&p, 1, 20000) == 1 && read(readFd_, &c, 1) == 1 && c == 'R';
    }
    /// SIGKILL, then waits for the end; true when the signal is what ended it.
    bool killAndReap() {
        kill(pid_, SIGKILL);
        int status = 0;
        pid_t r;
        do r = waitpid(pid_, &status, 0);
        while (r < 0 && errno == EINTR);
        pid_ = -1;
        return r > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
};

QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

struct Outcome {
    int oldWhole = 0, newWhole = 0, leftoversAfterKill = 0;
};

// Runs the rounds: `save(v)` saves version v in this process (the old version before each
// kill and the clean-up save after it), `bytesOf(v)` are the whole file of version v.
Outcome killRounds(const char* mode, const QString& file,
                   const std::function<void(int)>& save) {
    const QString dir = QFileInfo(file).absolutePath();
    const QString name = QFileInfo(file).fileName();
    QByteArray whole[2];
    QElapsedTimer clock;
    for (int v : {1, 0}) {
        clock.start();
        save(v);
        whole[v] = TestEnv::readFile(file);
    }
    // Kill within the first three saves of the child, at a moment spread evenly over them.
    const qint64 saveUs = std::max<qint64>(clock.nsecsElapsed() / 1000, 200);
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<qint64> delayUs(0, 3 * saveUs);

    Outcome out;
    for (int round = 0; round < Rounds; ++round) {
        SaveLoop child(mode, file);
        if (!child.waitUntilSaving()) {
            ADD_FAILURE() << "the save loop did not start (" << SONABEL_SAVE_LOOP << ")";
            return out;
        }
        usleep(useconds_t(delayUs(random)));
        if (!child.killAndReap()) {
            ADD_FAILURE() << "round " << round << ": the save loop ended before the kill";
            return out;
        }
        const QByteArray now = TestEnv::readFile(file);
        if (now == whole[0]) ++out.oldWhole;
        else if (now == whole[1]) ++out.newWhole;
        else {
            ADD_FAILURE() << "round " << round << ": the file is neither version whole ("
                          << now.size() << " bytes)";
            return out;
        }
        if (entriesOf(dir) != QStringList{name}) ++out.leftoversAfterKill;
        clock.start();
        save(0);  // the next save: the file is the old version again, and alone
        if (clock.elapsed() > 10000) {
            ADD_FAILURE() << "round " << round << ": the next save hung for " << clock.elapsed()
                          << " ms on what the kill left";
            return out;
        }
        const QStringList left = entriesOf(dir);
        if (left != QStringList{name}) {
            ADD_FAILURE() << "round " << round << ": left behind after the next save: "
                          << left.join(", ").toStdString();
            return out;
        }
    }
    return out;
}

void report(const char* what, const Outcome& o) {
    std::printf("%s: %d kills survived: old version whole %d, new version whole %d; "
                "temporary files left by a kill and cleared by the next save: %d\n",
                what, o.oldWhole + o.newWhole, o.oldWhole, o.newWhole, o.leftoversAfterKill);
}
}  // namespace

TEST(CrashSafeSave, PlayListKilledWhileSavingIsOldOrNewWholeAndNothingIsLeftBehind) {
    const QString file = TestEnv::makeTempDir("kill-list") + "/.Play";
    const SaveVersions::PlayList versions[2] = {SaveVersions::playList(0),
                                                SaveVersions::playList(1)};
    const Outcome o = killRounds("playlist", file, [&](int v) {
        WritePlayListFile(file, versions[v].title, versions[v].entries);
    });
    report("play list", o);
    EXPECT_EQ(o.oldWhole + o.newWhole, Rounds);
    // The kills fell before and after the child's first completed save.
    EXPECT_GT(o.oldWhole, 0);
    EXPECT_GT(o.newWhole, 0);
    EXPECT_EQ(ReadPlayListFile(file).Entries.size(), size_t(SaveVersions::PlayListEntries));
}

TEST(CrashSafeSave, SettingsKilledWhileSavingAreOldOrNewWholeAndNothingIsLeftBehind) {
    const QString file = TestEnv::makeTempDir("kill-settings") + "/Sonabel.conf";
    const Outcome o = killRounds("settings", file, [&](int v) {
        SettingsStore store(file);
        SaveVersions::writeSettings(store, v);
        store.commit();
    });
    report("settings", o);
    EXPECT_EQ(o.oldWhole + o.newWhole, Rounds);
    EXPECT_GT(o.oldWhole, 0);
    EXPECT_GT(o.newWhole, 0);
}
