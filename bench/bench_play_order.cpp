// Figures for the play order of large play lists: building (numbering and shuffling) the
// slots, and the lookups one step of the player makes with Shuffle on.
#include "playback/PlayOrder.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {
template <class F>
double millis(int repeats, F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) f(i);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / repeats;
}
}  // namespace

int main() {
    for (int n : {1000, 10000, 100000}) {
        std::vector<int> slots(static_cast<size_t>(n), 0);
        RandomPick random = SeededRandom(1);
        const double build = millis(20, [&](int) { BuildPlayOrderSlots(slots, true, random); });
        volatile int sink = 0;
        const double lookup = millis(50, [&](int i) { sink = RowAtPlayOrderPosition(slots, true, (i * 7919) % n); });
        const double rank = millis(50, [&](int i) { sink = PlayOrderPositionOfRow(slots, true, (i * 7919) % n); });
        // After edits: appended entries share slot 0.
        std::vector<int> edited = slots;
        for (int i = 0; i < n / 10; ++i) edited.push_back(0);
        const double editedLookup =
            millis(50, [&](int i) { sink = RowAtPlayOrderPosition(edited, true, (i * 7919) % n); });
        (void)sink;
        std::printf("entries %6d: BuildPlayOrder %.3f ms, position->row %.3f ms, row->position %.3f ms, "
                    "position->row after appends %.3f ms\n",
                    n, build, lookup, rank, editedLookup);
    }
    return 0;
}
