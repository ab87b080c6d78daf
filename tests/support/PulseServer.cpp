/*
 * Starts a pulseaudio process with its own runtime folder and a null sink, and polls it with pactl
 * until it answers. Clients find it through the socket address and sink name that
 * clientEnvironment() sets. A recording is a parec process whose standard output is collected and
 * handed over when it is stopped. The free functions at the end measure sound and silence in such
 * samples, both counting from the first loud frame to the last.
 */
#include "support/PulseServer.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace {
constexpr int Channels = 2;
// Rounded down from 44.1, so blocks are counted with 44 but frames are turned into milliseconds
// with 44.1.
constexpr int FramesPerMs = 44;  // 44.1 kHz, in whole frames

QString RunTool(const QProcessEnvironment& env, const QString& tool, const QStringList& args,
                int* exitCode = nullptr) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(tool, args);
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
    }
    // A tool that crashed or had to be killed after 20 s gives -1, so it cannot pass for a success
    // with code 0.
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One loud channel is enough. The widening to int lets -32768 become 32768 without overflow.
bool Loud(const std::int16_t* frame, int threshold) {
    for (int c = 0; c < Channels; ++c)
        if (std::abs(int(frame[c])) > threshold) return true;
    return false;
}

// First and last frame louder than the threshold; false when none is.
bool SoundBounds(const QByteArray& samples, int threshold, qsizetype& first, qsizetype& last) {
    const auto* s = reinterpret_cast<const std::int16_t*>(samples.constData());
    // The division drops an incomplete frame at the end, as a recording cut off midway may leave.
    const qsizetype frames = samples.size() / qsizetype(sizeof(std::int16_t) * Channels);
    first = 0;
    while (first < frames && !Loud(s + first * Channels, threshold)) ++first;
    // Past this point a loud frame exists, so the backward search needs no lower bound: it stops
    // at `first` at the latest.
    if (first == frames) return false;
    last = frames - 1;
    while (!Loud(s + last * Channels, threshold)) --last;
    return true;
}
}  // namespace

PulseServer::PulseServer() {
    if (!dir_.isValid()) throw std::runtime_error("no folder for the sound server");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir_.path());
    env.insert("HOME", dir_.path());
    env.insert("PULSE_RUNTIME_PATH", dir_.path() + "/pulse");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.setStandardOutputFile(QProcess::nullDevice());
    // -n skips the default startup script, so only the two modules loaded here are present. The
    // idle time of -1 keeps the server up while no client is connected. The socket path must match
    // address(), and the sink name the one in sinkDescription() and clientEnvironment().
    server_.start("pulseaudio",
                  {"--daemonize=no", "-n", "--exit-idle-time=-1", "--disable-shm=yes",
                   "--log-level=error", "--use-pid-file=no",
                   "--load=module-native-protocol-unix auth-anonymous=1 socket=" + dir_.path() + "/native",
                   "--load=module-null-sink sink_name=sonabel_null rate=44100 channels=2"});
    if (!server_.waitForStarted(20000))
        throw std::runtime_error("pulseaudio cannot be started (is it installed?)");
    // A started process does not yet mean a listening socket, so pactl is asked until it succeeds.
    // The loop gives up early if the server has exited.
    const QDeadlineTimer deadline(30000);
    for (;;) {
        int code = -1;
        RunTool(clientEnvironment(), "pactl", {"info"}, &code);
        if (code == 0) break;
        if (deadline.hasExpired() || server_.state() != QProcess::Running)
            throw std::runtime_error("the private pulseaudio server does not answer");
        QThread::msleep(50);
    }
}

PulseServer::~PulseServer() {
    // The recorder is a client of the server, so it is ended while the server still runs.
    if (recorder_) stopRecording();
    server_.terminate();
    if (!server_.waitForFinished(10000)) {
        server_.kill();
        server_.waitForFinished();
    }
}

QString PulseServer::address() const { return "unix:" + dir_.path() + "/native"; }

QString PulseServer::sinkDescription() const {
    return QStringLiteral("pulsesink server=%1 device=sonabel_null").arg(address());
}

QProcessEnvironment PulseServer::clientEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_SERVER", address());
    env.insert("PULSE_SINK", "sonabel_null");
    return env;
}

void PulseServer::startRecording() {
    // A recording still in progress is replaced, and its samples are lost with the old process.
    recorder_ = std::make_unique<QProcess>();
    recorder_->setProcessEnvironment(clientEnvironment());
    recorder_->start("parec", {"--device=sonabel_null.monitor", "--raw", "--format=s16le",
                               "--rate=44100", "--channels=2", "--latency-msec=20"});
    if (!recorder_->waitForStarted(20000)) throw std::runtime_error("parec cannot be started");
}

QByteArray PulseServer::stopRecording() {
    if (!recorder_) return {};
    recorder_->terminate();
    if (!recorder_->waitForFinished(10000)) {
        recorder_->kill();
        recorder_->waitForFinished();
    }
    // The samples are read only after parec has ended, so that its last output is included;
    // reset() then allows a new recording.
    QByteArray samples = recorder_->readAllStandardOutput();
    recorder_.reset();
    return samples;
}

QString PulseServer::sinkInputs() const {
    return RunTool(clientEnvironment(), "pactl", {"list", "sink-inputs"});
}

double LongestSilenceMs(const QByteArray& samples, int threshold) {
    qsizetype first = 0, last = 0;
    if (!SoundBounds(samples, threshold, first, last)) return -1;
    const auto* s = reinterpret_cast<const std::int16_t*>(samples.constData());
    qsizetype longest = 0, run = 0;
    // The blocks are counted from `first`, and one loud frame makes a whole block loud. Frame 0
    // loud, 1 to 100 silent and 101 loud gives one silent block (44 to 87), so about 1 ms is
    // returned for a gap of 2.3 ms.
    for (qsizetype at = first; at <= last; at += FramesPerMs) {
        bool loud = false;
        // The last block may be short, but it holds the loud frame `last`, so it is never counted
        // as silence.
        for (qsizetype f = at; f < qMin(at + FramesPerMs, last + 1) && !loud; ++f)
            loud = Loud(s + f * Channels, threshold);
        run = loud ? 0 : run + FramesPerMs;
        longest = qMax(longest, run);
    }
    return longest / 44.1;
}

double SoundSpanMs(const QByteArray& samples, int threshold) {
    qsizetype first = 0, last = 0;
    if (!SoundBounds(samples, threshold, first, last)) return 0;
    // A single loud frame also gives 0, the same as no sound at all.
    return (last - first) / 44.1;
}
