// One program per session on a private session bus: the claim of the name, a later launch's
// hand-over (made from a thread of its own, as it would be from another process), and a launch
// without any bus.
#include "platform/SessionInstance.h"
#include "support/PrivateBus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {
// Points this process's session bus at `address` while it lives.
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

    // A launch that arrives before the window serves is kept for it.
    SessionInstance early(name);
    EXPECT_EQ(launch(early, {"--enqueue", "--", "/m/album"}, "token-1"),
              SessionInstance::Outcome::HandedOver);
    QList<QPair<QStringList, QString>> received;
    first->serve([&](const QStringList& args, const QString& token) { received.append({args, token}); });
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
}  // namespace
