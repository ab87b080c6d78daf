// The longest silence between two entries in continuous play, recorded from a private
// PulseAudio server's null sink: Sonabel's player and device beside gst-play-1.0 --gapless (and
// without it) on the same files. Two WAV tones, and two MP3 halves of one tone cut by LAME.
#include "core/AppState.h"
#include "core/TSettings.h"
#include "platform/GstPlayerDevice.h"
#include "platform/Timer.h"
#include "playback/Player.h"
#include "playback/ProgramTitle.h"
#include "playlists/PlayListModel.h"
#include "support/MediaFixtures.h"
#include "support/PulseServer.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <cstdio>

namespace {

// Keeps the event loop turning while it waits, where a plain sleep would hold back the timers and
// device signals the player runs on.
void Settle(int ms) {
    const QDeadlineTimer until(ms);
    while (!until.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Plays the files once through a real Player on the private server and returns what the null sink
// received, with the quiet lead-in and tail still in it.
QByteArray PlayWithSonabel(PulseServer& pulse, const QStringList& files) {
    GstPlayerDevice::Options options;
    options.audioSink = pulse.sinkDescription();
    GstPlayerDevice device(options);
    AppState state;
    TSettings settings;
    settings.Loop = settings.Shuffle = settings.Reverse = settings.Intro = false;
    ScriptedDialogs dialogs;
    PlayListModel model;
    Timer pauseTimer{500}, pollTimer{500}, introTimer{20000};
    ProgramTitle title;
    // Declared after the device, model, timers and title it is given, so it is destroyed before
    // them.
    Player player(state, settings, dialogs, &device, model, nullptr,
                  Player::Timers{pauseTimer, pollTimer, introTimer}, title);
    // The player's handlers are wired by hand here; without these connections neither a poll tick
    // nor the device's signals would reach it.
    QObject::connect(&pollTimer, &Timer::timeout, [&] { player.MPlayerTimerTimer(); });
    QObject::connect(&device, &PlayerDevice::ended, [&] { player.MPlayerEnded(); });
    QObject::connect(&device, &PlayerDevice::nextStarted, [&] { player.MPlayerNextStarted(); });
    std::vector<PlayListEntry> entries;
    for (const QString& f : files) {
        PlayListEntry e;
        e.Path = f;
        e.Description = QFileInfo(f).completeBaseName();
        entries.push_back(e);
    }
    model.setEntries(entries);
    pulse.startRecording();
    Settle(300);
    player.PLAYExecute();
    // Playback that does not end by itself is given up after 60 s, and whatever was recorded by
    // then is still returned.
    const QDeadlineTimer limit(60000);
    while (player.isPlaying() && !limit.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Gives sound still buffered on its way to the sink time to arrive before the recording stops.
    Settle(500);
    return pulse.stopRecording();
}

// Keeps the same 300 ms lead and 500 ms tail as PlayWithSonabel, so the recordings compare like
// for like.
QByteArray PlayWithGstPlay(PulseServer& pulse, const QStringList& files, bool gapless) {
    pulse.startRecording();
    Settle(300);
    QProcess play;
    play.setProcessEnvironment(pulse.clientEnvironment());
    QStringList args{"-q", "--no-interactive", "--audiosink=" + pulse.sinkDescription()};
    if (gapless) args << "--gapless";
    play.start("gst-play-1.0", args + files);
    play.waitForFinished(60000);
    Settle(500);
    return pulse.stopRecording();
}

void WriteToneHalves(const QString& folder, const QString& first, const QString& second) {
    const QString whole = folder + "/whole.wav";
    MediaFixtures::write(MediaFixtures::Kind::Wav, whole, 4.0);
    QFile f(whole);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    // Skips the chunk's four-byte id and four-byte size: with the id at offset 36, the samples
    // start at 44.
    const qsizetype data = bytes.indexOf("data") + 8;
    const QByteArray header = bytes.left(data), samples = bytes.mid(data);
    // Rounds down to a multiple of four bytes, one 16-bit stereo frame: 1002 bytes give 501, then
    // 125, then a cut at 500.
    const qsizetype cut = samples.size() / 2 / 4 * 4;
    for (const auto& [path, part] : {std::pair{first, samples.left(cut)}, std::pair{second, samples.mid(cut)}}) {
        QByteArray h = header;
        // The RIFF size leaves out its own first 8 bytes; the data size sits in the four bytes
        // just before the samples.
        qToLittleEndian(quint32(h.size() - 8 + part.size()), h.data() + 4);
        qToLittleEndian(quint32(part.size()), h.data() + data - 4);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(h + part);
    }
}

void Report(const char* label, const char* who, const QByteArray& heard) {
    std::printf("%-28s %-26s longest silence %7.2f ms, sound %6.0f ms\n", label, who,
                LongestSilenceMs(heard), SoundSpanMs(heard));
}

// The runs follow one another, since all record from the same server.
void Measure(PulseServer& pulse, const char* label, const QStringList& files) {
    Report(label, "Sonabel", PlayWithSonabel(pulse, files));
    Report(label, "gst-play-1.0 --gapless", PlayWithGstPlay(pulse, files, true));
    Report(label, "gst-play-1.0", PlayWithGstPlay(pulse, files, false));
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    PulseServer pulse;
    const QString d = dir.path();
    MediaFixtures::write(MediaFixtures::Kind::Wav, d + "/one.wav", 2.0);
    MediaFixtures::write(MediaFixtures::Kind::Wav, d + "/two.wav", 2.0);
    Measure(pulse, "two WAV tones, 2 s each", {d + "/one.wav", d + "/two.wav"});
    WriteToneHalves(d, d + "/a.wav", d + "/b.wav");
    // Each half is encoded on its own, so each MP3 carries its own encoder delay and padding at
    // the join.
    for (const char* half : {"a", "b"})
        QProcess::execute("lame", {"--quiet", "-b", "128", d + "/" + half + ".wav", d + "/" + half + ".mp3"});
    Measure(pulse, "MP3 halves of one tone", {d + "/a.mp3", d + "/b.mp3"});
    return 0;
}
