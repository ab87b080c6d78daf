#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private PulseAudio sound server with one null sink, started for a test or a benchmark and
// stopped with it: the runtime folder is its own, and no other client of the machine sees it.
// What is played into the sink can be recorded from its monitor (parec), and the streams of
// its clients listed (pactl).
class PulseServer {
public:
    /// Starts the server and waits until it answers; throws std::runtime_error when it cannot.
    PulseServer();
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    /// The server's address, as pulsesink's "server" and the tools' --server take it.
    QString address() const;
    /// A gst-launch description of a sink playing into the null sink.
    QString sinkDescription() const;
    /// Client tools (pactl, parec, gst-play-1.0, audacious) reach this server when run with it.
    QProcessEnvironment clientEnvironment() const;

    /// Starts recording the null sink's monitor (44.1 kHz stereo S16LE).
    void startRecording();
    /// Stops the recording and returns its samples.
    QByteArray stopRecording();

    /// `pactl list sink-inputs` as text.
    QString sinkInputs() const;

private:
    QTemporaryDir dir_;
    QProcess server_;
    std::unique_ptr<QProcess> recorder_;
};

/// In a recording of 44.1 kHz stereo S16LE samples: the longest stretch, in ms, between the
/// first and the last sound, in which no sample is louder than `threshold`. Measured in steps
/// of 1 ms (44 frames). -1 when the recording holds no sound.
double LongestSilenceMs(const QByteArray& samples, int threshold = 300);
/// The time from the first to the last sound, in ms (0 when there is none).
double SoundSpanMs(const QByteArray& samples, int threshold = 300);
