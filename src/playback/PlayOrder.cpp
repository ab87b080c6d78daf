#include "playback/PlayOrder.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <random>

namespace {

// Going up the list; from before the start (-1) to the last entry.
std::optional<int> stepUp(int index, int n, bool loop) {
    if (index >= n) return n - 1;  // the entry past the end is gone: the last one comes next
    if (index == 0) return loop ? std::optional<int>(n - 1) : std::nullopt;
    if (index < 0) return n - 1;
    return index - 1;
}

// Going down the list; from before the start (-1) to the first entry.
std::optional<int> stepDown(int index, int n, bool loop) {
    if (index < n - 1) return index + 1;
    return loop ? std::optional<int>(0) : std::nullopt;
}

RandomPick fromEngine(std::uint32_t seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int n) {
        // The remainder of a non-negative 31-bit number, as the order has always been picked.
        const std::uint32_t r = (*engine)() & 0x7fffffffu;
        return int(r % std::uint32_t(n));
    };
}

}  // namespace

std::optional<int> NextPlayOrderIndex(int index, int n, bool loop, bool reverse) {
    if (n <= 0) return std::nullopt;
    return reverse ? stepUp(index, n, loop) : stepDown(index, n, loop);
}

std::optional<int> PreviousPlayOrderIndex(int index, int n, bool loop, bool reverse) {
    if (n <= 0) return std::nullopt;
    return reverse ? stepDown(index, n, loop) : stepUp(index, n, loop);
}

RandomPick ClockSeededRandom() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                       std::chrono::system_clock::now().time_since_epoch().count();
    return fromEngine(std::uint32_t(ticks) ^ std::uint32_t(std::uint64_t(ticks) >> 32));
}

RandomPick SeededRandom(std::uint32_t seed) { return fromEngine(seed); }

void BuildPlayOrderSlots(std::vector<int>& slotOf, bool shuffle, const RandomPick& random) {
    const int n = int(slotOf.size());
    std::iota(slotOf.begin(), slotOf.end(), 0);
    if (!shuffle) return;
    for (int i = 0; i < n - 1; ++i) {
        const int a = random(n);
        const int b = random(n);
        std::swap(slotOf[size_t(a)], slotOf[size_t(b)]);
    }
}

namespace {
// The rows in play order with Shuffle on: rows sorted by (slot, row).
std::vector<int> ShuffledRows(const std::vector<int>& slotOf) {
    std::vector<int> rows(slotOf.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return slotOf[size_t(a)] < slotOf[size_t(b)]; });
    return rows;
}
}  // namespace

void MoveToFrontOfOrder(std::vector<int>& slotOf, int row) {
    if (row < 0 || row >= int(slotOf.size())) return;
    std::vector<int> rows = ShuffledRows(slotOf);
    rows.erase(std::find(rows.begin(), rows.end(), row));
    rows.insert(rows.begin(), row);
    for (size_t position = 0; position < rows.size(); ++position)
        slotOf[size_t(rows[position])] = int(position);
}

int RowAtPlayOrderPosition(const std::vector<int>& slotOf, bool shuffle, int position) {
    const int n = int(slotOf.size());
    if (position < 0 || position >= n) return -1;
    if (!shuffle) return position;
    // Selects rank `position` among the (slot, row) pairs; linear on average.
    std::vector<int> rows(slotOf.size());
    std::iota(rows.begin(), rows.end(), 0);
    const auto before = [&](int a, int b) {
        const int sa = slotOf[size_t(a)], sb = slotOf[size_t(b)];
        return sa < sb || (sa == sb && a < b);
    };
    std::nth_element(rows.begin(), rows.begin() + position, rows.end(), before);
    return rows[size_t(position)];
}

int PlayOrderPositionOfRow(const std::vector<int>& slotOf, bool shuffle, int row) {
    const int n = int(slotOf.size());
    if (row < 0 || row >= n) return -1;
    if (!shuffle) return row;
    const int slot = slotOf[size_t(row)];
    // Rank of (slot, row) among all (slot, row) pairs: linear, no sort needed.
    int rank = 0;
    for (int r = 0; r < n; ++r) {
        const int s = slotOf[size_t(r)];
        if (s < slot || (s == slot && r < row)) ++rank;
    }
    return rank;
}
