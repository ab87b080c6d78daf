// Prints the CPU time the player device spends playing a 60-second MP3 and a 60-second WAV to a
// null sink that runs in real time, beside `gst-launch-1.0 playbin` on the same file.
#include "platform/GstPlayerDevice.h"
#include "support/MediaFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <cstdio>
#include <sys/resource.h>

namespace {
double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Measure(const char* label, const QString& path) {
    // The reference runs beside the device in a child process; its CPU time is counted apart.
    QProcess reference;
    reference.start("gst-launch-1.0", {"-q", "playbin", "uri=" + QUrl::fromLocalFile(path).toString(),
                                       "audio-sink=fakesink sync=true", "video-sink=fakesink"});
    const double childrenBefore = CpuSeconds(RUSAGE_CHILDREN);

    GstPlayerDevice::Options options;
    options.audioSink = QStringLiteral("fakesink sync=true");
    GstPlayerDevice device(options);
    const double before = CpuSeconds(RUSAGE_SELF);
    QElapsedTimer clock;
    clock.start();
    device.setFileName(path);
    device.open();
    device.play();
    while (device.mode() == DeviceMode::Playing) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        QThread::msleep(100);
    }
    device.close();
    const double cpu = CpuSeconds(RUSAGE_SELF) - before;
    reference.waitForFinished(120000);
    const double referenceCpu = CpuSeconds(RUSAGE_CHILDREN) - childrenBefore;
    std::printf("%s, %.1f s played: device %.2f CPU-s (%.2f a minute); gst-launch playbin %.2f CPU-s\n",
                label, clock.elapsed() / 1000.0, cpu, cpu * 60000.0 / clock.elapsed(), referenceCpu);
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString mp3 = dir.path() + "/minute.mp3", wav = dir.path() + "/minute.wav";
    MediaFixtures::write(MediaFixtures::Kind::Mp3Xing, mp3, 60);
    MediaFixtures::write(MediaFixtures::Kind::Wav, wav, 60);
    Measure("MP3 128 kbit/s", mp3);
    Measure("WAV 44.1 kHz stereo", wav);
    return 0;
}
