// The longest silence between two entries in continuous play, recorded from a private
// PulseAudio server's null sink: Sonabel's player and device beside gst-play-1.0 --gapless (and
// without it) on the same files. Two WAV tones, two MP3 halves of one tone cut by LAME, and a
// list of mixed kinds and sample formats, whose decoded format changes at every entry.
#include "LonePlayer.h"
#include "media/GstPlayerDevice.h"
#include "support/MediaFixtures.h"
#include "support/PulseServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <cstdio>

namespace {

// Keeps the event loop turning for the whole time instead of sleeping, so that timers and queued
// events of the player are still served. The 20 ms caps one pass only; the deadline ends the loop.
void Settle(int ms) {
    const QDeadlineTimer until(ms);
    while (!until.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Plays the files once through a device and player of its own and returns what the sink recorded
// meanwhile. The device is declared before `lone`, which holds a pointer to it, and so is
// destroyed after it.
QByteArray PlayWithSonabel(PulseServer& pulse, const QStringList& files) {
    GstPlayerDevice::Options options;
    options.audioSink = pulse.sinkDescription();
    GstPlayerDevice device(options);
    LonePlayer lone(&device);
    PlayListModel& model = lone.model;
    Player& player = *lone.player;
    std::vector<PlayListEntry> entries;
    for (const QString& f : files) {
        PlayListEntry e;
        e.Path = f;
        e.Description = QFileInfo(f).completeBaseName();
        entries.push_back(e);
    }
    model.setEntries(entries);
    pulse.startRecording();
    // The recording runs for 300 ms before play begins, so that the first sound is not missed.
    Settle(300);
    player.PLAYExecute();
    // Relies on isPlaying() being true once PLAYExecute() has returned: otherwise the loop ends at
    // once. After 60 s it gives up, and the recording is returned as far as it got.
    const QDeadlineTimer limit(60000);
    while (player.isPlaying() && !limit.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Leaves time for sound still buffered on its way to the sink to be recorded.
    Settle(500);
    return pulse.stopRecording();
}

// The same recording around a child process, which reaches the private server through the
// environment set here. The lead and tail match those of PlayWithSonabel, so the recordings
// compare.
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

// Cuts one 4 s tone in two, so that the second file goes on where the first stops. Each half gets
// a copy of the header with its own sizes.
void WriteToneHalves(const QString& folder, const QString& first, const QString& second) {
    const QString whole = folder + "/whole.wav";
    MediaFixtures::write(MediaFixtures::Kind::Wav, whole, 4.0);
    QFile f(whole);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    // The samples start after the four letters "data" and a 4-byte size.
    const qsizetype data = bytes.indexOf("data") + 8;
    const QByteArray header = bytes.left(data), samples = bytes.mid(data);
    // Rounded down to a multiple of 4 bytes, so that no 4-byte frame is split: of 1010 bytes the
    // first half gets 504, the second 506.
    const qsizetype cut = samples.size() / 2 / 4 * 4;
    for (const auto& [path, part] : {std::pair{first, samples.left(cut)}, std::pair{second, samples.mid(cut)}}) {
        QByteArray h = header;
        // The size at offset 4 leaves out the first 8 bytes of the file; the one just before the
        // samples counts them alone. A 44-byte header with 1000 bytes of samples gets 1036 and
        // 1000.
        qToLittleEndian(quint32(h.size() - 8 + part.size()), h.data() + 4);
        qToLittleEndian(quint32(part.size()), h.data() + data - 4);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(h + part);
    }
}

// Two seconds of a tone in each kind and sample format of a mixed folder, in the order played.
QStringList WriteMixedKinds(const QString& folder) {
    const struct {
        const char* file;
        const char* caps;
        const char* encoder;
    } kinds[] = {
        {"flac24.flac", "format=S24LE,rate=44100,channels=2", "flacenc"},
        {"float48k.wav", "format=F32LE,rate=48000,channels=2", "wavenc"},
        {"mono22k.wav", "format=S16LE,rate=22050,channels=1", "wavenc"},
        {"tone.mp3", "format=S16LE,rate=44100,channels=2", nullptr},  // by LAME, with its header
        {"opus.opus", "format=S16LE,rate=48000,channels=2", "opusenc ! oggmux"},
        {"vorbis32k.ogg", "format=F32LE,rate=32000,channels=2", "vorbisenc ! oggmux"},
        {"again.flac", "format=S24LE,rate=44100,channels=2", "flacenc"},
    };
    QStringList files;
    for (const auto& kind : kinds) {
        const QString caps = QString::fromUtf8(kind.caps);
        // Twenty buffers of a tenth of a second make 2 s at any of these rates: 44100 gives 20 x
        // 4410 = 88200 samples.
        const int rate = caps.section("rate=", 1).section(',', 0, 0).toInt();
        const QString path = folder + "/" + kind.file;
        // Without an encoder the pipeline writes tone.mp3.wav, the input for LAME; only tone.mp3
        // joins the list.
        const QString written = kind.encoder ? path : path + ".wav";
        QProcess::execute("gst-launch-1.0",
                          QStringList{"-q", "audiotestsrc", "num-buffers=20",
                                      QStringLiteral("samplesperbuffer=%1").arg(rate / 10), "freq=523",
                                      "volume=0.3", "!", "audio/x-raw," + caps, "!", "audioconvert", "!"} +
                              QString::fromUtf8(kind.encoder ? kind.encoder : "wavenc").split(' ') +
                              QStringList{"!", "filesink", "location=" + written});
        if (!kind.encoder) QProcess::execute("lame", {"--quiet", "-b", "128", written, path});
        files << path;
    }
    return files;
}

void Report(const char* label, const char* who, const QByteArray& heard) {
    std::printf("%-28s %-26s longest silence %7.2f ms, sound %6.0f ms\n", label, who,
                LongestSilenceMs(heard), SoundSpanMs(heard));
}

// The players take turns, each with a recording of its own, so their sounds never mix in the sink.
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
    // Each half is encoded by itself, so each MP3 carries its own encoder delay and padding, which
    // would be heard as a gap unless the player trims it.
    for (const char* half : {"a", "b"})
        QProcess::execute("lame", {"--quiet", "-b", "128", d + "/" + half + ".wav", d + "/" + half + ".mp3"});
    Measure(pulse, "MP3 halves of one tone", {d + "/a.mp3", d + "/b.mp3"});
    Measure(pulse, "7 mixed kinds, 2 s each", WriteMixedKinds(d));
    return 0;
}
