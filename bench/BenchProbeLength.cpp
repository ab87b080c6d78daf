// Prints the time ProbeLength takes to measure 2,000 generated MP3 files on SlavePlayer,
// and for comparison what a full open of the decoder costs a file.
#include "core/TSettings.h"
#include "platform/GstPlayerDevice.h"
#include "playlists/TrackInfo.h"
#include "support/MediaFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    constexpr int Files = 2000;
    constexpr int Distinct = 20;  // 20 encodings of 1..20 s, each copied 100 times
    for (int d = 0; d < Distinct; ++d) {
        const QString source = dir.path() + QStringLiteral("/source-%1.mp3").arg(d);
        MediaFixtures::write(d % 2 ? MediaFixtures::Kind::Mp3NoXing : MediaFixtures::Kind::Mp3Xing,
                             source, 1 + d);
        for (int i = d; i < Files; i += Distinct)
            QFile::copy(source, dir.path() + QStringLiteral("/track-%1.mp3").arg(i, 4, 10, QChar('0')));
    }
    const QStringList names = QDir(dir.path()).entryList({"track-*.mp3"}, QDir::Files, QDir::Name);

    GstPlayerDevice::Options options;
    options.audioSink = QStringLiteral("fakesink sync=true");
    options.lengthFromHeaders = true;
    GstPlayerDevice slave(options);
    TSettings settings;
    settings.ReadTimeInPlayList = true;

    QElapsedTimer clock;
    clock.start();
    qint64 total = 0;
    for (const QString& name : names) total += ProbeLength(slave, settings, dir.path() + "/" + name);
    const double ms = clock.nsecsElapsed() / 1e6;
    std::printf("ProbeLength of %lld MP3 files: %.1f ms (%.3f ms a file; %lld s of music)\n",
                static_cast<long long>(names.size()), ms, ms / names.size(), total / 1000);

    // The same measurement through a full open of the decoder, on a sample of the files.
    options.lengthFromHeaders = false;
    GstPlayerDevice full(options);
    constexpr int Sample = 50;
    clock.restart();
    for (int i = 0; i < Sample; ++i) ProbeLength(full, settings, dir.path() + "/" + names[i]);
    const double fullMs = clock.nsecsElapsed() / 1e6;
    std::printf("  for comparison, a full decoder open: %.2f ms a file (%.0f ms for %d files)\n",
                fullMs / Sample, fullMs / Sample * Files, Files);
    return 0;
}
