// The one hand-over of background work to the UI thread: a result arrives only while its
// generation is current and its owner is there, once, and a wait hands it over at once.
#include "core/BackgroundWork.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

// A work held until its gate opens; `ended` counts the works that returned.
struct Gate {
    std::shared_ptr<std::atomic<bool>> open = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> ended = std::make_shared<std::atomic<int>>(0);

    BackgroundWork<QString>::Work held(const QString& text) const {
        return [open = open, ended = ended, text](const BackgroundStop&) {
            while (!*open) std::this_thread::yield();
            ++*ended;
            return text;
        };
    }
};

struct Owner {
    QStringList arrived;
    std::optional<BackgroundWork<QString>> work;
    Gate gate;
    Owner() { work.emplace([this](QString result) { arrived << result; }); }
};

void settle() {
    for (int i = 0; i < 5; ++i) QTest::qWait(10);
}

TEST(BackgroundWork, AResultArrivesOnlyWhileItsGenerationIsCurrentAndItsOwnerIsThere) {
    struct Case {
        const char* name;
        std::function<void(Owner&)> act;
        QStringList arrivedAtOnce;  // right after `act`, before the event loop turns
        QStringList arrived;        // once the event loop has turned
    };
    const Case cases[] = {
        {"one generation: every result arrives",
         [](Owner& o) {
             o.work->start(o.gate.held("a"));
             o.work->start(o.gate.held("b"));
             *o.gate.open = true;
             ASSERT_TRUE(QTest::qWaitFor([&] { return o.arrived.size() == 2; }, 10000));
             o.arrived.sort();
         },
         {"a", "b"}, {"a", "b"}},
        {"a result of a generation cancelled never arrives",
         [](Owner& o) {
             o.work->start(o.gate.held("first"));
             o.work->cancel();
             o.work->start(o.gate.held("second"));
             *o.gate.open = true;
             ASSERT_TRUE(QTest::qWaitFor([&] { return !o.arrived.isEmpty(); }, 10000));
         },
         {"second"}, {"second"}},
        {"a result that ended before the cancel is handed back, not delivered",
         [](Owner& o) {
             *o.gate.open = true;
             o.work->start(o.gate.held("ended"));
             while (!o.work->idle()) std::this_thread::yield();  // the event loop stays still
             EXPECT_EQ(o.work->cancel(), std::vector<QString>{"ended"});
             EXPECT_FALSE(o.work->pending());
         },
         {}, {}},
        {"a wait hands the pending result over at once, and only once",
         [](Owner& o) {
             *o.gate.open = true;
             o.work->start(o.gate.held("waited"));
             o.work->wait();
             EXPECT_FALSE(o.work->pending());
         },
         {"waited"}, {"waited"}},
        {"the owner gone: a result already made never arrives",
         [](Owner& o) {
             *o.gate.open = true;
             o.work->start(o.gate.held("orphan"));
             while (!o.work->idle()) std::this_thread::yield();  // the event loop stays still
             o.work.reset();  // its continuation may be queued by now
         },
         {}, {}},
        {"the owner gone while a work runs: the work is told to stop, nothing arrives",
         [](Owner& o) {
             auto started = std::make_shared<std::atomic<bool>>(false);
             o.work->start([started](const BackgroundStop& stopped) {
                 *started = true;
                 while (!stopped()) std::this_thread::yield();  // never ends on its own
                 return QString("stopped");
             });
             while (!*started) std::this_thread::yield();
             o.work.reset();
         },
         {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owner owner;
        c.act(owner);
        EXPECT_EQ(owner.arrived, c.arrivedAtOnce);
        settle();
        EXPECT_EQ(owner.arrived, c.arrived);
        *owner.gate.open = true;  // no work of the case is left waiting
    }
}

TEST(BackgroundWork, AWaitForAFewMillisecondsHandsOverWhatEndedAndKeepsTheRestPending) {
    Owner owner;
    Gate quick;
    *quick.open = true;
    owner.work->start(quick.held("quick"));
    owner.work->start(owner.gate.held("slow"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return *quick.ended == 1; }, 10000));
    owner.work->waitFor(20);
    EXPECT_EQ(owner.arrived, QStringList{"quick"});
    EXPECT_TRUE(owner.work->pending());
    *owner.gate.open = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.arrived.size() == 2; }, 10000));
    EXPECT_EQ(owner.arrived, QStringList({"quick", "slow"}));
}

}  // namespace
