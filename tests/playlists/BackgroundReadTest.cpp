// The hand-over of a read on a worker thread: only the latest read's done() comes, never a
// superseded or dropped one's, and a held read waits for its release.
#include "playlists/BackgroundRead.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Turns the event loop until `read` has finished and its queued call is delivered.
void deliver(BackgroundRead& read) {
    read.wait();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

TEST(BackgroundRead, OnlyTheLatestReadIsTakenAndADroppedOneNeverIs) {
    BackgroundRead read;
    QStringList done;
    auto result = std::make_shared<QString>();
    QObject::connect(&read, &BackgroundRead::done, [&] {
        read.taken();
        done << *result;
    });

    // The first read is slow; a second one supersedes it before it ends.
    auto first = std::make_shared<QString>();
    std::atomic<bool> go{false};
    read.start([first, &go] {
        while (!go) std::this_thread::yield();
        *first = "first";
    });
    result = std::make_shared<QString>();
    read.start([slot = result] { *slot = "second"; });
    go = true;
    deliver(read);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, 10000));
    QTest::qWait(50);  // the first read's queued call has come and gone by now
    EXPECT_EQ(done, QStringList{"second"});
    EXPECT_EQ(*first, "first");  // it ran into its own slot, and was dropped
    EXPECT_FALSE(read.pending());

    // A dropped read never comes.
    read.start([slot = result] { *slot = "third"; });
    read.wait();
    read.cancel();
    QTest::qWait(50);
    EXPECT_EQ(done, QStringList{"second"});
}

TEST(BackgroundRead, AHeldReadComesAfterItsReleaseOrWhenWaitedForAndTaken) {
    BackgroundRead read;
    int done = 0;
    QObject::connect(&read, &BackgroundRead::done, [&] {
        read.taken();
        ++done;
    });
    read.hold();
    read.start([] {});
    deliver(read);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(read.pending());
    read.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done == 1; }, 10000));

    // Taken by its owner before the release: nothing comes afterwards.
    read.hold();
    read.start([] {});
    read.wait();
    read.taken();
    read.release();
    QTest::qWait(50);
    EXPECT_EQ(done, 1);
}

}  // namespace
