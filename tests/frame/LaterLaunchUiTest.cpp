// A later launch handed to the real main window over a private session bus while the close
// question ("Sonabel in Play mode now. …") is open: what the launch was told was done is in
// the list the close saves; a launch the window did not take before it closed takes over.
#include "frame/MainWindow.h"
#include "system/SessionInstance.h"
#include "support/MainWindowHarness.h"
#include "playback/Player.h"
#include "support/PrivateBus.h"
#include "support/ScriptedDevice.h"
#include "support/TestEnv.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {
const QString busName = QStringLiteral("example.sonabel.SonabelLaterLaunchTest");

// Points this process's session bus at `address` while it lives.
struct SessionAddress {
    explicit SessionAddress(const QString& address) : old(qgetenv("DBUS_SESSION_BUS_ADDRESS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }
    ~SessionAddress() { qputenv("DBUS_SESSION_BUS_ADDRESS", old); }
    QByteArray old;
};

// A later launch, made on a thread of its own as it would be from another process.
struct Launch {
    explicit Launch(const QStringList& args) {
        thread = std::thread([this, args] {
            outcome = instance.claimOrHandOver(args, {});
            done = true;
        });
    }
    ~Launch() {
        if (thread.joinable()) thread.join();
    }
    /// Turns the event loop until the launch ended or `ms` passed.
    bool waitForEnd(int ms) {
        const QDeadlineTimer deadline(ms);
        while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done;
    }
    SessionInstance instance{busName};
    std::atomic<bool> done = false;
    SessionInstance::Outcome outcome{};
    std::thread thread;
};

class LaterLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus.started()) GTEST_SKIP() << "no dbus-daemon";
        session = std::make_unique<SessionAddress>(bus.address());
        dir = TestEnv::makeTempDir("later");
        TestEnv::writeFile(dir + "/late.wav", "RIFF");
        first = std::make_unique<SessionInstance>(busName);
        ASSERT_EQ(first->claimOrHandOver({}, {}), SessionInstance::Outcome::First);
        TestEnv::writeFile(libraryRoot() + ".Play", "[Main]\nTitle=Root\nCount=0\n");
        harness = std::make_unique<MainWindowHarness>(&device);
        h().show();
        h().settings().AutoStartPlay = false;
        h().settings().WarnCloseIfPlay = true;
        h().playAnEntry();
        ASSERT_TRUE(h().player()->isPlaying());
        first->serve(h().form());
    }

    /// Closes the window; while the close question is open (a modal window, as the real
    /// message box is), a launch with late.wav arrives. The question is answered `answer`.
    bool closeWithALaunchDuringTheQuestion(int answer, std::unique_ptr<Launch>& launch) {
        h().dialogs.answers = {answer};
        h().dialogs.whileAsked = [&](const ScriptedDialogs::Asked& asked) {
            if (!asked.text.startsWith("Sonabel in Play mode now.")) return;
            QDialog question(&h().form());
            question.setModal(true);
            question.show();
            launch = std::make_unique<Launch>(QStringList{"--", dir + "/late.wav"});
            launch->waitForEnd(2000);  // long enough for the call to reach the window
        };
        const bool closed = h().form().close();
        h().dialogs.whileAsked = nullptr;
        return closed;
    }

    MainWindowHarness& h() { return *harness; }
    static QString libraryRoot() { return TestEnv::home() + "/program/PlayList/"; }
    QByteArray savedList() { return TestEnv::readFile(libraryRoot() + ".Play"); }

    PrivateBus bus;
    std::unique_ptr<SessionAddress> session;
    QString dir;
    ScriptedDevice device;
    std::unique_ptr<MainWindowHarness> harness;
    std::unique_ptr<SessionInstance> first;  // ends before the window, as in the program
};

TEST_F(LaterLaunch, ALaunchDuringTheCloseQuestionIsSavedWithTheListOrTakesOver) {
    std::unique_ptr<Launch> launch;
    ASSERT_TRUE(closeWithALaunchDuringTheQuestion(ModalResult::Ok, launch));
    ASSERT_TRUE(launch);
    const QByteArray saved = savedList();
    first.reset();  // the program ends, and its name with it
    ASSERT_TRUE(launch->waitForEnd(30000));
    if (launch->outcome == SessionInstance::Outcome::HandedOver) {
        EXPECT_TRUE(saved.contains("late.wav")) << "told it was done, but not in the list the close saved";
    }
    // The window never took it: the launch holds the name now and opens the file itself.
    EXPECT_EQ(launch->outcome, SessionInstance::Outcome::First);
}

TEST_F(LaterLaunch, ALaunchDuringACancelledCloseQuestionIsAddedOnceItIsAnswered) {
    std::unique_ptr<Launch> launch;
    ASSERT_FALSE(closeWithALaunchDuringTheQuestion(ModalResult::Cancel, launch));
    ASSERT_TRUE(launch);
    ASSERT_TRUE(launch->waitForEnd(30000));
    EXPECT_EQ(launch->outcome, SessionInstance::Outcome::HandedOver);
    ASSERT_TRUE(QTest::qWaitFor([&] { return h().form().isVisible(); }));
    h().actions().run("STOP");
    ASSERT_TRUE(h().form().close());
    EXPECT_TRUE(savedList().contains("late.wav")) << savedList().toStdString();
}
}  // namespace
