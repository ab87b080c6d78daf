/*
 * Checks the texts of the time display and the program title as exact strings, padding included,
 * by calling the text functions directly without a player or window.
 */
#include "playback/TimeText.h"

#include <gtest/gtest.h>

TEST(TimeText, PlayedAndRemainingTexts) {
    struct Case {
        int value, length;
        bool timeRem;
        const char* expected;
    };
    // 187000 ms is 3:07 played, and 270000 - 187000 = 83000 leaves 1:23; 59999 stays at 0:59
    // because part seconds are dropped.
    const Case cases[] = {
        {187000, 270000, false, " 3:07 of  4:30"},
        {187000, 270000, true, " 1:23 /  4:30"},
        {59999, 270000, false, " 0:59 of  4:30"},
        {60000, 270000, false, " 1:00 of  4:30"},
        {6000000, 6000000, false, "100:00 of 100:00"},
        {270000, 270000, true, " 0:00 /  4:30"},
        {0, 0, false, " 0:00 of  0:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeText(c.value, c.length, c.timeRem), QString::fromLatin1(c.expected))
            << c.value << " of " << c.length;
}

TEST(TimeText, ResetTextAndProgramTitles) {
    EXPECT_EQ(ResetTimeText(), "00:00 of 00:00");
    EXPECT_EQ(ProgramTitleText(""), "Sonabel");
    EXPECT_EQ(ProgramTitleText("Song"), "Song");
    EXPECT_EQ(TitleWithTime("Song", " 0:05 of  3:00"), "Song [  0:05 of  3:00 ]");
}
