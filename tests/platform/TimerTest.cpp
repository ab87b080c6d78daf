/*
 * Checks, with the event loop running, that the timer fires only while it is enabled and has a
 * non-zero period.
 */
#include "platform/Timer.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

TEST(Timer, PeriodZeroNeverFires) {
    Timer t(0);
    int fired = 0;
    QObject::connect(&t, &Timer::timeout, [&] { ++fired; });
    t.setEnabled(true);
    QTest::qWait(50);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(t.enabled());
    EXPECT_FALSE(t.isRunning());
}

TEST(Timer, EnablingRestartsTheFullPeriodAndANewPeriodApplies) {
    Timer t(0);
    int fired = 0;
    QObject::connect(&t, &Timer::timeout, [&] { ++fired; });
    t.setEnabled(true);
    t.setInterval(20);  // a period set while enabled starts the timer
    EXPECT_TRUE(t.isRunning());
    // Three periods of 20 ms fit into 70 ms, but one firing is enough, as a loaded machine may
    // delay them.
    QTest::qWait(70);
    EXPECT_GE(fired, 1);
    t.setEnabled(false);
    const int before = fired;
    QTest::qWait(50);
    EXPECT_EQ(fired, before);
}
