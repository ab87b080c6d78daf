// Prints the CPU time the player device spends playing a 60-second MP3 and a 60-second WAV to a
// null sink that runs in real time, beside `gst-launch-1.0 playbin` on the same file; then the
// same into a private PulseAudio server's null sink, beside gst-launch-1.0 playbin and Audacious
// (headless) playing the same file into it at the same time.
#include "media/GstPlayerDevice.h"
#include "support/MediaFixtures.h"
#include "support/PulseServer.h"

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

double PlayOnDevice(const QString& sink, const QString& path, qint64* elapsedMs) {
    GstPlayerDevice::Options options;
    options.audioSink = sink;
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
    *elapsedMs = clock.elapsed();
    return CpuSeconds(RUSAGE_SELF) - before;
}

// A peer run through bash, whose `times` prints what its children took.
class TimedPeer {
public:
    TimedPeer(const QProcessEnvironment& env, const QStringList& command) {
        process_.setProcessEnvironment(env);
        process_.start("bash", QStringList{"-c", "\"$@\" >/dev/null 2>&1; times", "peer"} + command);
    }
    /// Waits for the end; the peer's user and system CPU seconds.
    double cpuSeconds() {
        process_.waitForFinished(180000);
        const QStringList lines = QString::fromUtf8(process_.readAllStandardOutput()).split('\n');
        if (lines.size() < 2) return 0;
        double total = 0;
        for (const QString& field : lines[1].split(' ', Qt::SkipEmptyParts)) {  // "0m1.234s 0m0.5s"
            const int m = field.indexOf('m');
            total += field.left(m).toDouble() * 60 + field.mid(m + 1).chopped(1).toDouble();
        }
        return total;
    }

private:
    QProcess process_;
};

// The device, gst-launch-1.0 and Audacious play the file into the sound server at once.
void MeasureOnPulse(PulseServer& pulse, const char* label, const QString& path) {
    QTemporaryDir config;
    QProcessEnvironment env = pulse.clientEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    TimedPeer launch(env, {"gst-launch-1.0", "-q", "playbin", "uri=" + QUrl::fromLocalFile(path).toString(),
                           "audio-sink=" + pulse.sinkDescription(), "video-sink=fakesink"});
    TimedPeer audacious(env, {"audacious", "-H", "-q", path});
    qint64 elapsed = 0;
    const double cpu = PlayOnDevice(pulse.sinkDescription(), path, &elapsed);
    const double launchCpu = launch.cpuSeconds(), audaciousCpu = audacious.cpuSeconds();
    const double minutes = elapsed / 60000.0;
    std::printf("%s into PulseAudio, %.1f s played: device %.2f CPU-s a minute; gst-launch playbin "
                "%.2f; Audacious headless %.2f; device / Audacious %.2f\n",
                label, elapsed / 1000.0, cpu / minutes, launchCpu / minutes, audaciousCpu / minutes,
                audaciousCpu > 0 ? cpu / audaciousCpu : 0.0);
    std::fflush(stdout);
}

void Measure(const char* label, const QString& path) {
    // The reference runs beside the device in a child process; its CPU time is counted apart.
    QProcess reference;
    reference.start("gst-launch-1.0", {"-q", "playbin", "uri=" + QUrl::fromLocalFile(path).toString(),
                                       "audio-sink=fakesink sync=true", "video-sink=fakesink"});
    const double childrenBefore = CpuSeconds(RUSAGE_CHILDREN);

    qint64 elapsed = 0;
    const double cpu = PlayOnDevice(QStringLiteral("fakesink sync=true"), path, &elapsed);
    reference.waitForFinished(120000);
    const double referenceCpu = CpuSeconds(RUSAGE_CHILDREN) - childrenBefore;
    std::printf("%s, %.1f s played: device %.2f CPU-s (%.2f a minute); gst-launch playbin %.2f CPU-s\n",
                label, elapsed / 1000.0, cpu, cpu * 60000.0 / elapsed, referenceCpu);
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
    PulseServer pulse;
    MeasureOnPulse(pulse, "MP3 128 kbit/s", mp3);
    MeasureOnPulse(pulse, "WAV 44.1 kHz stereo", wav);
    return 0;
}
