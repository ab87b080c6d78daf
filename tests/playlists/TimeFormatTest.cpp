/*
 * Pins the text of play times, for single entries and for the list's total, at their rounding,
 * padding and range limits.
 */
#include "playlists/TimeFormat.h"

#include <gtest/gtest.h>

TEST(TimeFormat, EntryTimeTruncatesPadsMinutesToTwoAndNeverWrapsHours) {
    struct Case { int ms; const char* text; };
    // Minutes and seconds are each cut towards zero and keep their sign: -61000 ms gives -1 and
    // -1. INT32_MAX is 2147483 whole seconds, that is 35791 minutes and 23 seconds.
    for (const Case& c : {Case{0, " 0:00"}, Case{999, " 0:00"}, Case{59999, " 0:59"},
                          Case{60000, " 1:00"}, Case{225000, " 3:45"}, Case{225999, " 3:45"},
                          Case{600000, "10:00"}, Case{6000000, "100:00"},
                          Case{7428000, "123:48"}, Case{INT32_MAX, "35791:23"},
                          Case{-1000, " 0:-1"}, Case{-61000, "-1:-1"}, Case{-600000, "-10:00"}})
        EXPECT_EQ(FormatEntryTime(c.ms), c.text) << c.ms;
}

TEST(TimeFormat, TotalPlayTimeHasNoColonAfterTheWordsAndNoPadding) {
    EXPECT_EQ(FormatTotalPlayTime(0), "Total play time 0:00");
    EXPECT_EQ(FormatTotalPlayTime(59999), "Total play time 0:59");
    EXPECT_EQ(FormatTotalPlayTime(7428000 + 999), "Total play time 123:48");
    EXPECT_EQ(FormatTotalPlayTime(INT32_MAX), "Total play time 35791:23");
}
