// Prints the time ProbeLength takes to measure folders of 2,000 generated files on SlavePlayer:
// MP3 (TagLib), and beside it FLAC and Opus (their own headers), with each lane's ratio to MP3,
// and for comparison what a full open of the decoder costs a file. The lanes take turns over
// several rounds and each reports its median, as the machine is shared and noisy.
#include "core/TSettings.h"
#include "media/GstPlayerDevice.h"
#include "playlists/TrackInfo.h"
#include "support/MediaFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using MediaFixtures::Kind;

namespace {
constexpr int Files = 2000;
constexpr int Distinct = 20;  // 20 encodings of 1..20 s, each copied 100 times
constexpr int Rounds = 5;

struct Lane {
    const char* name;
    std::vector<Kind> kinds;  // taken in turn by the distinct encodings
    QStringList paths;
    std::vector<double> ms;   // one time a round
    qint64 seconds = 0;       // of sound measured (the same every round)
};

QStringList MakeFolder(const QString& root, const Lane& lane) {
    const QString folder = root + "/" + lane.name;
    QDir().mkpath(folder);
    const QString ext = MediaFixtures::extensionOf(lane.kinds.front());
    for (int d = 0; d < Distinct; ++d) {
        const QString source = folder + QStringLiteral("/source-%1").arg(d) + ext;
        MediaFixtures::write(lane.kinds[d % lane.kinds.size()], source, 1 + d);
        for (int i = d; i < Files; i += Distinct)
            QFile::copy(source, folder + QStringLiteral("/track-%1").arg(i, 4, 10, QChar('0')) + ext);
    }
    QStringList paths;
    for (const QString& name : QDir(folder).entryList({"track-*"}, QDir::Files, QDir::Name))
        paths << folder + "/" + name;
    return paths;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::vector<Lane> lanes = {{"MP3", {Kind::Mp3Xing, Kind::Mp3NoXing}, {}, {}, 0},
                               {"FLAC", {Kind::Flac}, {}, {}, 0},
                               {"Opus", {Kind::Opus}, {}, {}, 0}};
    for (Lane& lane : lanes) lane.paths = MakeFolder(dir.path(), lane);

    GstPlayerDevice::Options options;
    options.audioSink = QStringLiteral("fakesink sync=true");
    options.lengthFromHeaders = true;
    GstPlayerDevice slave(options);
    TSettings settings;
    settings.ReadTimeInPlayList = true;

    QElapsedTimer clock;
    for (int round = 0; round < Rounds; ++round) {
        for (Lane& lane : lanes) {
            clock.restart();
            qint64 total = 0;
            for (const QString& path : lane.paths) total += ProbeLength(slave, settings, path);
            lane.ms.push_back(clock.nsecsElapsed() / 1e6);
            lane.seconds = total / 1000;
        }
    }
    const double mp3 = Median(lanes.front().ms);
    for (const Lane& lane : lanes) {
        const double ms = Median(lane.ms);
        std::printf("ProbeLength of %lld %s files: %.1f ms (%.3f ms a file; %lld s of sound); %.2f x MP3\n",
                    static_cast<long long>(lane.paths.size()), lane.name, ms, ms / lane.paths.size(),
                    lane.seconds, ms / mp3);
    }

    // The same measurement through a full open of the decoder, on a sample of the files.
    options.lengthFromHeaders = false;
    GstPlayerDevice full(options);
    constexpr int Sample = 50;
    for (const Lane& lane : lanes) {
        clock.restart();
        for (int i = 0; i < Sample; ++i) ProbeLength(full, settings, lane.paths[i]);
        const double fullMs = clock.nsecsElapsed() / 1e6;
        std::printf("  for comparison, a full decoder open of %s: %.2f ms a file (%.0f ms for %d files)\n",
                    lane.name, fullMs / Sample, fullMs / Sample * Files, Files);
    }
    return 0;
}
