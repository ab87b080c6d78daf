/*
 * Pins down the texts that show byte counts to the user: a single size, a totals line and a
 * selection line. Sizes run through one parameterised table, while the status lines are checked
 * call by call. The same unit code steers them: 0 is bytes, 1 is KB, 2 is MB and 3 picks the unit
 * from the value. Division drops the remainder, so 1023 bytes in KB is 0.
 */
#include "browser/SizeUnits.h"

#include <gtest/gtest.h>

namespace {
struct SizeCase {
    // Needs 64 bits: 3221225472 is 3 * 2^30 and does not fit a signed 32-bit int.
    qint64 bytes;
    int kbm;
    const char* sizeText;
};

class SizeTextTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeTextTest, DividesDownAndAppendsTheSuffix) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(formatSizeText(c.bytes, c.kbm), QString::fromUtf8(c.sizeText));
}

INSTANTIATE_TEST_SUITE_P(Units, SizeTextTest, ::testing::Values(
    SizeCase{1000, 0, "1000"},
    SizeCase{0, 0, "0"},
    SizeCase{1000, 1, "0 KB"},
    SizeCase{1023, 1, "0 KB"},
    SizeCase{2048, 1, "2 KB"},
    SizeCase{1500000, 2, "1 MB"},
    SizeCase{3000000, 2, "2 MB"},
    SizeCase{3221225472LL, 2, "3072 MB"},   // past 2 GiB: no wrap-around
    SizeCase{3221225472LL, 0, "3221225472"},
    SizeCase{3000000, 7, "2 MB"},           // an unknown unit falls back to MB
    // Auto: the largest unit that keeps the value at least 1.
    SizeCase{0, 3, "0"},
    SizeCase{1023, 3, "1023"},
    SizeCase{1024, 3, "1 KB"},
    SizeCase{1048575, 3, "1023 KB"},
    SizeCase{1048576, 3, "1 MB"},
    SizeCase{3000000, 3, "2 MB"},
    SizeCase{3221225472LL, 3, "3 GB"}));

TEST(StatusTexts, TotalsUseTheTotalNotTheRowsSum) {
    // 1500000 + 3000000 shown as 1 MB + 2 MB, but the total divides the byte sum: 4.
    EXPECT_EQ(formatTotalsText(4500000, 2, 2), "4 Mbytes in 2 file(s)");
    EXPECT_EQ(formatTotalsText(0, 0, 2), "0 Mbytes in 0 file(s)");
    EXPECT_EQ(formatTotalsText(0, 0, 0), "0 bytes in 0 file(s)");
    EXPECT_EQ(formatTotalsText(6442450944LL, 2, 0), "6442450944 bytes in 2 file(s)");
    // With unit 3 the byte total picks the word: 4500000 is past 1048576 and gives Mbytes, while
    // 512 below is under 1024 and stays in bytes.
    EXPECT_EQ(formatTotalsText(4500000, 2, 3), "4 Mbytes in 2 file(s)");
    EXPECT_EQ(formatTotalsText(512, 1, 3), "512 bytes in 1 file(s)");
}

TEST(StatusTexts, SelectionSummaryOrNoSelection) {
    EXPECT_EQ(formatSelectionText(3072, 2, 1), "3 Kbytes in 2 selected file(s)");
    EXPECT_EQ(formatSelectionText(0, 0, 1), "No selection");
    EXPECT_EQ(formatSelectionText(3221225472LL, 1, 3), "3 Gbytes in 1 selected file(s)");
    // The file count decides about "No selection", not the byte sum: one selected file of 0 bytes
    // still gets a summary.
    EXPECT_EQ(formatSelectionText(0, 1, 2), "0 Mbytes in 1 selected file(s)");
}
}  // namespace
