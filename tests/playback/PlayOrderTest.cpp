#include "playback/PlayOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

namespace {

// The rows in play order with Shuffle on, as the player walks them.
std::vector<int> rowsInShuffledOrder(const std::vector<int>& slotOf) {
    std::vector<int> rows;
    for (int p = 0; p < int(slotOf.size()); ++p) rows.push_back(RowAtPlayOrderPosition(slotOf, true, p));
    return rows;
}


constexpr int kEnd = -100;  // "the order ran out" in the tables below

int next(int index, int n, bool loop, bool reverse) {
    return NextPlayOrderIndex(index, n, loop, reverse).value_or(kEnd);
}
int previous(int index, int n, bool loop, bool reverse) {
    return PreviousPlayOrderIndex(index, n, loop, reverse).value_or(kEnd);
}

struct StepCase {
    int index, n;
    bool loop, reverse;
    int expectNext, expectPrevious;
};

// A picker that answers from a script, for exact transpositions.
RandomPick scripted(std::deque<int> picks) {
    auto shared = std::make_shared<std::deque<int>>(std::move(picks));
    return [shared](int n) {
        const int v = shared->front();
        shared->pop_front();
        EXPECT_LT(v, n);
        return v;
    };
}

}  // namespace

TEST(PlayOrder, StepsInEveryModeAndAtTheEdges) {
    const StepCase cases[] = {
        // nothing played yet: forward starts at the first (or, reversed, the last) entry
        {-1, 3, false, false, 0, 2},
        {-1, 3, false, true, 2, 0},
        // middle of the list
        {1, 3, false, false, 2, 0},
        {1, 3, false, true, 0, 2},
        // last entry: wraps with Loop, runs out without
        {2, 3, true, false, 0, 1},
        {2, 3, false, false, kEnd, 1},
        // first entry, reversed: wraps to the last with Loop
        {0, 3, true, true, 2, 1},
        {0, 3, false, true, kEnd, 1},
        {0, 3, false, false, 1, kEnd},
        {0, 3, true, false, 1, 2},
        // one entry
        {0, 1, true, false, 0, 0},
        {0, 1, false, false, kEnd, kEnd},
        // an index left beyond the end by deletions counts as the last position
        {5, 3, false, false, kEnd, 2},
        {5, 3, true, false, 0, 2},
        {5, 3, false, true, 2, kEnd},
        {5, 3, true, true, 2, 0},
        {3, 3, false, false, kEnd, 2},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " n " << c.n << " loop "
                                        << c.loop << " reverse " << c.reverse);
        EXPECT_EQ(next(c.index, c.n, c.loop, c.reverse), c.expectNext);
        EXPECT_EQ(previous(c.index, c.n, c.loop, c.reverse), c.expectPrevious);
    }
}

TEST(PlayOrder, EmptyListNeverYieldsAPosition) {
    EXPECT_FALSE(NextPlayOrderIndex(-1, 0, true, false));
    EXPECT_FALSE(PreviousPlayOrderIndex(0, 0, true, true));
}

TEST(PlayOrder, BuildNumbersInRowOrderWithoutShuffle) {
    std::vector<int> slots{7, 0, 0, 3};
    BuildPlayOrderSlots(slots, false, scripted({}));
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3}));
}

TEST(PlayOrder, BuildMakesNMinusOneTranspositionsOfTheGivenPicks) {
    std::vector<int> slots(4);
    // swaps (0,3), (1,1) (a pick may meet itself), (2,0)
    BuildPlayOrderSlots(slots, true, scripted({0, 3, 1, 1, 2, 0}));
    EXPECT_EQ(slots, (std::vector<int>{2, 1, 3, 0}));

    std::vector<int> one{5};
    BuildPlayOrderSlots(one, true, scripted({}));  // one entry makes no swap (no pick asked)
    EXPECT_EQ(one, (std::vector<int>{0}));
}

TEST(PlayOrder, SeededShufflesRepeatAndArePermutations) {
    std::vector<int> a(50), b(50);
    BuildPlayOrderSlots(a, true, SeededRandom(42));
    BuildPlayOrderSlots(b, true, SeededRandom(42));
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[size_t(i)], i);
    // two entries: the single swap keeps the order in about half the runs
    int kept = 0;
    RandomPick random = SeededRandom(7);
    for (int run = 0; run < 400; ++run) {
        std::vector<int> two(2);
        BuildPlayOrderSlots(two, true, random);
        kept += two[0] == 0;
    }
    EXPECT_GT(kept, 140);
    EXPECT_LT(kept, 260);
}

TEST(PlayOrder, ClockSeededGeneratorsDiffer) {
    std::vector<int> a(200), b(200);
    BuildPlayOrderSlots(a, true, ClockSeededRandom());
    BuildPlayOrderSlots(b, true, ClockSeededRandom());
    EXPECT_NE(a, b);
}

TEST(PlayOrder, PositionsOfAPermutationAreTheSlotHolders) {
    const std::vector<int> slots{2, 0, 1};
    EXPECT_EQ(RowAtPlayOrderPosition(slots, true, 0), 1);
    EXPECT_EQ(RowAtPlayOrderPosition(slots, true, 1), 2);
    EXPECT_EQ(RowAtPlayOrderPosition(slots, true, 2), 0);
    EXPECT_EQ(RowAtPlayOrderPosition(slots, false, 2), 2);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(RowAtPlayOrderPosition(slots, true, PlayOrderPositionOfRow(slots, true, row)), row);
    EXPECT_EQ(PlayOrderPositionOfRow(slots, false, 1), 1);
}

TEST(PlayOrder, AfterEditsEveryEntryHasExactlyOnePosition) {
    // slots after a delete (gap at 1) and two appends (slot 0 each), and one beyond the end
    const std::vector<int> slots{3, 0, 2, 0, 0, 9};
    std::set<int> rows;
    for (int p = 0; p < int(slots.size()); ++p) rows.insert(RowAtPlayOrderPosition(slots, true, p));
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3, 4, 5}));
    // entries sharing slot 0 follow each other in row order
    EXPECT_EQ(RowAtPlayOrderPosition(slots, true, 0), 1);
    EXPECT_EQ(RowAtPlayOrderPosition(slots, true, 1), 3);
    EXPECT_EQ(RowAtPlayOrderPosition(slots, true, 2), 4);
    EXPECT_EQ(rowsInShuffledOrder(slots), (std::vector<int>{1, 3, 4, 2, 0, 5}));
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(RowAtPlayOrderPosition(slots, true, PlayOrderPositionOfRow(slots, true, row)), row);
}

TEST(PlayOrder, PositionsOutsideTheListIndexNothing) {
    const std::vector<int> slots{0, 1};
    EXPECT_EQ(RowAtPlayOrderPosition(slots, true, 2), -1);
    EXPECT_EQ(RowAtPlayOrderPosition(slots, false, 2), -1);
    EXPECT_EQ(RowAtPlayOrderPosition(slots, false, -1), -1);
    EXPECT_EQ(PlayOrderPositionOfRow(slots, true, 5), -1);
    EXPECT_EQ(RowAtPlayOrderPosition({}, true, 0), -1);
}

TEST(PlayOrder, MovingARowToTheFrontKeepsTheOthersTurnsAndNumbersEveryPositionOnce) {
    struct Case {
        std::vector<int> slots;
        int row;
        std::vector<int> rowsInOrder;  // after the move
    };
    const Case cases[] = {
        {{2, 0, 3, 1}, 2, {2, 1, 3, 0}},        // a permutation: the row leaves its turn
        {{2, 0, 3, 1}, 1, {1, 3, 0, 2}},        // already first: nothing moves
        {{1, 3, 0, 2, 0}, 4, {4, 2, 0, 3, 1}},  // appended with slot 0, behind the holder of 0
        {{5, 0, 9}, 0, {0, 1, 2}},              // gaps left by deletions close up
        {{0}, 0, {0}},
        {{2, 0, 1}, 3, {1, 2, 0}},              // outside the list: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        std::vector<int> slots = c.slots;
        MoveToFrontOfOrder(slots, c.row);
        EXPECT_EQ(rowsInShuffledOrder(slots), c.rowsInOrder);
        if (c.row < int(slots.size())) {
            std::vector<int> sorted = slots;
            std::sort(sorted.begin(), sorted.end());
            for (int p = 0; p < int(sorted.size()); ++p) EXPECT_EQ(sorted[size_t(p)], p);
            EXPECT_EQ(PlayOrderPositionOfRow(slots, true, c.row), 0);
        }
    }
}
