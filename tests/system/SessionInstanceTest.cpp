// One program per session on a private session bus: the claim of the name, a later launch's
// hand-over (made from a thread of its own, as it would be from another process), and a launch
// without any bus.
#include "system/SessionInstance.h"
#include "support/PrivateBus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {
// Points this process's session bus at `address` while it lives.
// Acts on each later launch as `act` says.
struct ReceiverOf final : LaunchReceiver {
    explicit ReceiverOf(std::function<bool(const QStringList&, const QString&)> act) : act(std::move(act)) {}
    bool runLaterLaunch(const QStringList& arguments, const QString& token) override {
        return act(arguments, token);
    }
    std::function<bool(const QStringList&, const QString&)> act;
};

struct SessionAddress {
    explicit SessionAddress(const QString& address) : old(qgetenv("DBUS_SESSION_BUS_ADDRESS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }
    ~SessionAddress() { qputenv("DBUS_SESSION_BUS_ADDRESS", old); }
    QByteArray old;
};

// Runs a launch's claim on a thread while this thread's event loop serves the first one.
SessionInstance::Outcome launch(SessionInstance& later, const QStringList& args, const QString& token) {
    std::atomic<bool> done = false;
    SessionInstance::Outcome outcome{};
    std::thread t([&] {
        outcome = later.claimOrHandOver(args, token);
        done = true;
    });
    const QDeadlineTimer deadline(30000);
    while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    t.join();
    return outcome;
}

bool waitFor(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

TEST(SessionInstance, WithoutASessionBusEveryLaunchIsItsOwnProgram) {
    SessionAddress none("disabled:");
    SessionInstance one, two;
    EXPECT_EQ(one.claimOrHandOver({"--", "/m/a.wav"}, {}), SessionInstance::Outcome::NoBus);
    EXPECT_EQ(two.claimOrHandOver({}, {}), SessionInstance::Outcome::NoBus);
}

TEST(SessionInstance, TheFirstHoldsTheNameAndLaterLaunchesHandTheirArgumentsToIt) {
    PrivateBus bus;
    if (!bus.started()) GTEST_SKIP() << "no dbus-daemon";
    SessionAddress session(bus.address());
    const QString name = "example.sonabel.SonabelTest";

    auto first = std::make_unique<SessionInstance>(name);
    ASSERT_EQ(first->claimOrHandOver({"--", "/m/one.wav"}, {}), SessionInstance::Outcome::First);

    // A launch that arrives before the window serves is kept for it, and waits for its answer
    // until it was acted on.
    SessionInstance early(name);
    std::atomic<bool> earlyDone = false;
    SessionInstance::Outcome earlyOutcome{};
    std::thread earlyLaunch([&] {
        earlyOutcome = early.claimOrHandOver({"--enqueue", "--", "/m/album"}, "token-1");
        earlyDone = true;
    });
    const QDeadlineTimer settle(1000);
    while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(earlyDone) << "answered before anything was done";
    QList<QPair<QStringList, QString>> received;
    ReceiverOf receiver1([&](const QStringList& args, const QString& token) {
        received.append({args, token});
        return true;
    });
    first->serve(receiver1);
    ASSERT_TRUE(waitFor([&] { return earlyDone.load(); }));
    earlyLaunch.join();
    EXPECT_EQ(earlyOutcome, SessionInstance::Outcome::HandedOver);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].first, QStringList({"--enqueue", "--", "/m/album"}));
    EXPECT_EQ(received[0].second, "token-1");

    SessionInstance later(name);
    EXPECT_EQ(launch(later, {"--pause"}, {}), SessionInstance::Outcome::HandedOver);
    ASSERT_TRUE(waitFor([&] { return received.size() == 2; }));
    EXPECT_EQ(received[1].first, QStringList({"--pause"}));
    EXPECT_EQ(received[1].second, "");

    // Once the first is gone, the next launch is the first.
    first.reset();
    SessionInstance next(name);
    EXPECT_EQ(next.claimOrHandOver({}, {}), SessionInstance::Outcome::First);
}
// A later launch on a thread of its own, its outcome read once it ended.
struct LaterLaunch {
    LaterLaunch(const QString& name, const QStringList& args) : instance(name) {
        thread = std::thread([this, args] {
            outcome = instance.claimOrHandOver(args, {});
            done = true;
        });
    }
    ~LaterLaunch() { thread.join(); }
    /// Turns the event loop for `ms`; true when the launch is still waiting then.
    bool waitsFor(int ms) {
        const QDeadlineTimer deadline(ms);
        while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return !done;
    }
    SessionInstance instance;
    std::atomic<bool> done = false;
    SessionInstance::Outcome outcome{};
    std::thread thread;
};

TEST(SessionInstance, ALaunchIsAnsweredOnceActedOnAndTakesOverWhenTheHolderEndsBefore) {
    PrivateBus bus;
    if (!bus.started()) GTEST_SKIP() << "no dbus-daemon";
    SessionAddress session(bus.address());
    const QString name = "example.sonabel.SonabelTest";
    auto first = std::make_unique<SessionInstance>(name);
    ASSERT_EQ(first->claimOrHandOver({}, {}), SessionInstance::Outcome::First);
    bool canAct = false;  // as while a question is open
    QList<QStringList> acted;
    ReceiverOf receiver2([&](const QStringList& args, const QString&) {
        if (!canAct) return false;
        acted << args;
        return true;
    });
    first->serve(receiver2);

    {
        LaterLaunch waiting(name, {"--", "/m/a.wav"});
        EXPECT_TRUE(waiting.waitsFor(1000));
        EXPECT_TRUE(acted.isEmpty());
        canAct = true;
        ASSERT_TRUE(waitFor([&] { return waiting.done.load(); }));
        EXPECT_EQ(waiting.outcome, SessionInstance::Outcome::HandedOver);
        EXPECT_EQ(acted, QList<QStringList>({{"--", "/m/a.wav"}}));
    }

    // The holder ends (closed, or killed) with a launch it never acted on: that launch holds
    // the name now, and the next launch hands over to it.
    canAct = false;
    auto orphan = std::make_unique<LaterLaunch>(name, QStringList{"--", "/m/b.wav"});
    EXPECT_TRUE(orphan->waitsFor(1000));
    first.reset();
    ASSERT_TRUE(waitFor([&] { return orphan->done.load(); }));
    EXPECT_EQ(orphan->outcome, SessionInstance::Outcome::First);
    EXPECT_EQ(acted.size(), 1);
    QList<QStringList> actedByTheNew;
    ReceiverOf receiver3([&](const QStringList& args, const QString&) {
        actedByTheNew << args;
        return true;
    });
    orphan->instance.serve(receiver3);
    LaterLaunch next(name, {"--pause"});
    ASSERT_TRUE(waitFor([&] { return next.done.load(); }));
    EXPECT_EQ(next.outcome, SessionInstance::Outcome::HandedOver);
    EXPECT_EQ(actedByTheNew, QList<QStringList>({{"--pause"}}));
}
}  // namespace
