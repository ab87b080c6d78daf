// The lengths of a 100,000-entry play list filled in while the player plays on, as the
// background measurement fills them: one change of the model per batch of its files. Stopped,
// playing in order and playing in shuffle, with a scripted device that takes the next file
// handed over for the gapless start. Playing must cost about what stopped costs.
#include "LonePlayer.h"
#include "playlists/LengthMeasurement.h"
#include "support/ScriptedDevice.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int Entries = 100000;
constexpr int Files = 1000;  // the entries share these files, so every next entry exists

struct Lane {
    const char* name;
    bool play, shuffle;
};

struct Fill {
    double ms;
    int decisions;  // of the entry handed over, while the lengths came in
};

Fill FillLengths(const Lane& lane, const QString& dir) {
    ScriptedDevice device;
    LonePlayer lone(&device, true, lane.shuffle);
    PlayListModel& model = lone.model;
    Player& player = *lone.player;
    player.random = SeededRandom(7);

    std::vector<PlayListEntry> entries(Entries);
    for (int i = 0; i < Entries; ++i) {
        entries[size_t(i)].Path = dir + QStringLiteral("/%1.mp3").arg(i % Files);
        entries[size_t(i)].Description = QString::number(i);
    }
    model.setEntries(std::move(entries));  // a new list: shuffled when Shuffle is on
    if (lane.play) player.PlayEntryAtRow(0);
    if (lane.play && device.nextFile.isEmpty()) std::printf("  (nothing was handed over)\n");

    // The measurement's batches, in row order, each one change of the model.
    std::vector<std::vector<PlayListModel::MeasuredLength>> batches;
    for (int from = 0; from < Entries; from += LengthMeasurement::BatchFiles) {
        std::vector<PlayListModel::MeasuredLength> batch;
        for (int r = from; r < std::min(Entries, from + LengthMeasurement::BatchFiles); ++r)
            batch.push_back({model.entry(r).Key, r, 1000 + r});
        batches.push_back(std::move(batch));
    }
    const int decisions = player.handOverChoice().decisions();
    const auto t0 = std::chrono::steady_clock::now();
    for (const auto& batch : batches) model.setLengths(batch);
    const auto t1 = std::chrono::steady_clock::now();
    if (model.entry(Entries - 1).LengthMs == 0) std::printf("  (the lengths were not filled)\n");
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(),
            player.handOverChoice().decisions() - decisions};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    for (int i = 0; i < Files; ++i) {
        QFile f(dir.path() + QStringLiteral("/%1.mp3").arg(i));
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write("ID3");
    }
    const Lane lanes[] = {{"stopped", false, false},
                          {"playing in order", true, false},
                          {"playing in shuffle", true, true},
                          {"stopped in shuffle", false, true}};
    std::printf("lengths of %d entries filled in batches of %d:\n", Entries, LengthMeasurement::BatchFiles);
    for (const Lane& lane : lanes) {
        Fill best{1e9, 0};
        for (int i = 0; i < 3; ++i) {
            const Fill f = FillLengths(lane, dir.path());
            if (f.ms < best.ms) best = f;
        }
        std::printf("  %-20s %8.2f ms, %d decisions of the next entry\n", lane.name, best.ms, best.decisions);
    }
    return 0;
}
