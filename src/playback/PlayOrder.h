#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The play order of the current play list, as pure logic over positions and the entries'
// shuffle slots (slotOf: each row's ShuffleSlot).
//
// A play-order position p (0 .. N-1) stands for an entry: with Shuffle off, the entry in row p;
// with Shuffle on, the entry of rank p when the entries are sorted by (ShuffleSlot, row). After
// BuildPlayOrderSlots the slots are a permutation of 0 .. N-1, so rank p is simply "the entry
// whose slot is p". After edits (appends give slot 0, deletions leave gaps) the ranking still gives
// every entry exactly one position per pass: slots held by no entry are passed over, and
// entries sharing a slot follow each other in row order.

/// The next position going one step "forward" from `index` in a list of `n` entries (n > 0),
/// or nullopt when the order has run out (the end without `loop`). `reverse` runs the forward
/// step up the list. A negative index means nothing has played yet; an index at or beyond the
/// end counts as the last position (it never yields a position past the list).
std::optional<int> NextPlayOrderIndex(int index, int n, bool loop, bool reverse);

/// The mirror step, going "back": down the list with `reverse`, up the list without.
std::optional<int> PreviousPlayOrderIndex(int index, int n, bool loop, bool reverse);

/// Picks an integer in 0 .. n-1 (n > 0).
using RandomPick = std::function<int(int n)>;

/// A generator seeded from the clock, so each run of the program shuffles differently.
RandomPick ClockSeededRandom();
/// A generator with a fixed seed, for repeatable shuffles.
RandomPick SeededRandom(std::uint32_t seed);

/// Numbers the slots 0 .. N-1 in row order, then with `shuffle` swaps the slots of two rows
/// picked at random (they may be equal) N-1 times. N-1 random transpositions, not an even
/// shuffle; one entry makes no swap.
void BuildPlayOrderSlots(std::vector<int>& slotOf, bool shuffle, const RandomPick& random);

/// Numbers the slots 0 .. N-1 anew so that `row` comes first and every other row keeps its
/// turn after it, in the order the slots gave: a pass begun at `row` reaches every entry once.
/// A row outside the list changes nothing.
void MoveToFrontOfOrder(std::vector<int>& slotOf, int row);

/// The row that play-order `position` stands for; -1 when the position lies outside 0 .. N-1.
int RowAtPlayOrderPosition(const std::vector<int>& slotOf, bool shuffle, int position);

/// The play-order position of `row`; -1 when the row lies outside the list.
int PlayOrderPositionOfRow(const std::vector<int>& slotOf, bool shuffle, int row);
