#include "platform/CdIdentity.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// Minutes:seconds:frames of an absolute disc address to a logical block address.
int Lba(int m, int s, int f) { return (m * 60 + s) * CdFramesPerSecond + f - CdLeadInFrames; }

CdToc Toc(std::initializer_list<int> starts, int leadOut) {
    CdToc toc;
    toc.trackStartLba = starts;
    toc.leadOutLba = leadOut;
    return toc;
}
}  // namespace

TEST(CdIdentity, CheckValues) {
    const struct { CdToc toc; std::uint32_t identity; } cases[] = {
        {Toc({Lba(0, 2, 0), Lba(3, 24, 63), Lba(7, 10, 64), Lba(10, 21, 17), Lba(14, 5, 39),
              Lba(17, 53, 14)}, Lba(21, 12, 62)), 3371973u},
        {Toc({Lba(0, 2, 0), Lba(3, 24, 63)}, Lba(7, 10, 64)), 235491u},
        {Toc({Lba(0, 2, 0)}, Lba(21, 12, 62)), 95824u},
        {Toc({}, 0), 0u},
    };
    for (const auto& c : cases) EXPECT_EQ(CdIdentityOf(c.toc), c.identity);
}

TEST(CdIdentity, TrackPositionsAndLengthsInMs) {
    CdToc toc = Toc({0, 75 * 3, 75 * 5 + 30}, 75 * 9);
    toc.firstTrack = 1;
    EXPECT_EQ(toc.trackPositionMs(1), 0);
    EXPECT_EQ(toc.trackPositionMs(2), 3000);
    EXPECT_EQ(toc.trackPositionMs(3), 5400);
    EXPECT_EQ(toc.trackLengthMs(1), 3000);
    EXPECT_EQ(toc.trackLengthMs(2), 2400);
    EXPECT_EQ(toc.trackLengthMs(3), 3600);
    EXPECT_EQ(toc.discLengthMs(), 9000);
    EXPECT_EQ(toc.trackPositionMs(0), -1);
    EXPECT_EQ(toc.trackLengthMs(4), -1);
}

// A table of contents read from a damaged disc or image file may hold any addresses. Found by
// fuzz_cd_identity (its input is kept in fuzz/corpus/fuzz_cd_identity/): the distances
// overflowed int. Times now stay within the int range, the identity is the modular sum.
TEST(CdIdentity, AddressesAtTheEndsOfTheRangeNeitherOverflowNorWrapTimes) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    CdToc toc = Toc({Max, Min}, -CdLeadInFrames);
    EXPECT_EQ(CdIdentityOf(toc), 272910766u);  // the sum of the documented parts, modulo 2^32
    EXPECT_EQ(toc.trackPositionMs(1), 0);
    EXPECT_EQ(toc.trackPositionMs(2), Min);  // far before the first track
    EXPECT_EQ(toc.trackLengthMs(1), Min);
    EXPECT_EQ(toc.trackLengthMs(2), Max);    // from the lowest address to the lead-out
    EXPECT_EQ(toc.discLengthMs(), Min);

    toc.firstTrack = Min;  // a track number far from the first one is no track
    EXPECT_EQ(toc.trackPositionMs(Max), -1);
    EXPECT_EQ(toc.trackLengthMs(Max), -1);
    EXPECT_EQ(toc.trackPositionMs(Min), 0);
}
