/*
 * Makes small media files of a chosen length and tells what length to expect of them. write()
 * picks a recipe by kind: GStreamer pipeline texts, joined from source, encoder and sink and run
 * to their end by RunPipeline, except that MIDI is written byte by byte and VBR without a Xing
 * header comes from the lame program. cached() writes a file once a process and then hands out its
 * path. expectedLengthMs() may read the finished file, so it comes after write(). The last two
 * functions blank length fields in bytes already in memory.
 */
#include "MediaFixtures.h"
#include "support/ByteFields.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QtEndian>

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <cmath>
#include <stdexcept>

namespace MediaFixtures {
namespace {

// The text ends in caps without a link, so whatever is appended must begin with "!". One and a
// half seconds gives 150 buffers.
QString AudioSource(double seconds) {
    // 441 samples a buffer: the length is exact to 10 ms.
    return QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=441 freq=523 volume=0.3 ! "
                          "audio/x-raw,rate=44100,channels=2 ")
        .arg(int(std::lround(seconds * 100)));
}

// The length is rounded to whole pictures at 25 a second: 1.5 seconds asks for 37.5 and gets 38,
// so pictures and sound can end up to 20 ms apart.
QString VideoSource(double seconds, const char* format) {
    return QStringLiteral("videotestsrc num-buffers=%1 ! video/x-raw,format=%2,width=160,height=112,"
                          "framerate=25/1 ")
        .arg(int(std::lround(seconds * 25)))
        .arg(format);
}

// Blocks until the pipeline has ended; throws when the text cannot be parsed, an element reports
// an error or 60 seconds pass. GStreamer is initialised here on first use.
void RunPipeline(const QString& description) {
    if (!gst_is_initialized()) gst_init(nullptr, nullptr);
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    // gst_parse_launch can return a pipeline and an error together, so either sign counts as
    // failure and both are released. The message is copied before its GError is freed.
    if (!pipeline || error) {
        const std::string text = error ? error->message : "parse failed";
        if (error) g_error_free(error);
        if (pipeline) gst_object_unref(pipeline);
        throw std::runtime_error("fixture pipeline: " + text + ": " + description.toStdString());
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // End of stream arrives once the sink has taken everything, including what a muxer writes
    // last; stopping sooner would leave a cut file. Null means the time ran out.
    GstMessage* done = gst_bus_timed_pop_filtered(bus, 60 * GST_SECOND,
                                                  GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = done && GST_MESSAGE_TYPE(done) == GST_MESSAGE_EOS;
    std::string why = done ? "error" : "time-out";
    if (done && !ok) {
        GError* e = nullptr;
        gst_message_parse_error(done, &e, nullptr);
        why = e ? e->message : why;
        if (e) g_error_free(e);
    }
    if (done) gst_message_unref(done);
    gst_object_unref(bus);
    // GStreamer wants an element back in the NULL state before its last reference goes. This runs
    // before the throw below, so a failed pipeline is released too.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    if (!ok) throw std::runtime_error("fixture pipeline failed (" + why + "): " + description.toStdString());
}

// The duration GStreamer's discoverer finds in a file, in ms; -1 when it finds none.
qint64 DiscoveredMs(const QString& path) {
    // GStreamer must be initialised by now; write() sees to that through RunPipeline before it
    // measures an MPEG file.
    GError* error = nullptr;
    GstDiscoverer* discoverer = gst_discoverer_new(10 * GST_SECOND, &error);
    if (!discoverer) {
        if (error) g_error_free(error);
        return -1;
    }
    gchar* uri = gst_filename_to_uri(path.toUtf8().constData(), nullptr);
    GstDiscovererInfo* info = uri ? gst_discoverer_discover_uri(discoverer, uri, &error) : nullptr;
    const qint64 ms = info ? qint64(gst_discoverer_info_get_duration(info) / GST_MSECOND) : -1;
    if (info) g_object_unref(info);
    if (error) g_error_free(error);
    g_free(uri);
    g_object_unref(discoverer);
    return ms;
}

QString Sink(const QString& path) {
    return QStringLiteral("filesink location=\"%1\"").arg(path);
}


// Variable-length quantity of a MIDI delta time.
QByteArray Vlq(quint32 v) {
    // Seven bits a byte, highest group first, with the top bit set on all but the last byte. 960
    // is 7 * 128 + 64 and becomes 87 40 (hex); 0 still yields one byte.
    QByteArray out(1, char(v & 0x7F));
    while (v >>= 7) out.prepend(char(0x80 | (v & 0x7F)));
    return out;
}

void WriteMidi(const QString& path, double seconds) {
    const quint16 division = 480;  // ticks a quarter note; tempo 500000 us: 960 ticks a second
    QByteArray track;
    track += Vlq(0) + QByteArray("\xFF\x51\x03\x07\xA1\x20", 6);  // tempo 120 bpm
    // The explicit lengths matter: this event holds a zero byte, at which a QByteArray made from
    // the bare literal would end.
    track += Vlq(0) + QByteArray("\xC0\x00", 2);                   // piano
    track += Vlq(0) + QByteArray("\x90\x3C\x64", 3);               // note on C4
    // The delay before this note-off carries the whole length of the piece: 2 seconds are 1920
    // ticks, written as 8F 00 (hex).
    track += Vlq(quint32(std::lround(seconds * 960))) + QByteArray("\x80\x3C\x40", 3);
    track += Vlq(0) + QByteArray("\xFF\x2F\x00", 3);               // end of track
    QByteArray file("MThd");
    // The header's six bytes are format 0, one track and the division, high byte first.
    file += Be32(6) + QByteArray("\x00\x00\x00\x01", 4);
    file += char(division >> 8);
    file += char(division & 0xFF);
    // A chunk states its size ahead of its content, so the track is complete before the file is
    // put together.
    file += "MTrk" + Be32(quint32(track.size())) + track;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Counts MPEG-1 layer II/III frames (44.1 kHz) by walking their headers after an ID3v2 tag.
int CountMpegFrames(const QByteArray& data) {
    // Bit rates in kbit/s, indexed by four bits of the frame header. The zeros at both ends are
    // free format and the forbidden index, from which no frame size follows; they end the walk.
    static const int layer3[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int layer2[] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0};
    qsizetype at = 0;
    // The tag's size is four bytes of seven bits each and leaves out its own ten-byte header: size
    // bytes 00 00 02 01 mean 257, so the first frame is at 267.
    if (data.startsWith("ID3") && data.size() >= 10)
        at = 10 + ((data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 | (data[9] & 0x7F));
    int frames = 0;
    while (at + 4 <= data.size()) {
        const auto b1 = quint8(data[at + 1]), b2 = quint8(data[at + 2]);
        // Anything that is not a frame header, such as a tag at the end of the file, ends the
        // count without an error.
        if (quint8(data[at]) != 0xFF || (b1 & 0xF8) != 0xF8) break;  // MPEG-1 sync
        // The layer bits count downwards: 01 is layer III and 10 is layer II.
        const int layer = 4 - ((b1 >> 1) & 3);
        const int kbps = (layer == 3 ? layer3 : layer2)[b2 >> 4];
        if (kbps == 0 || ((b2 >> 2) & 3) != 0) break;  // 44.1 kHz only
        // The division must drop its fraction, as the padding bit makes up for it: at 128 kbit/s a
        // frame has 417 bytes, or 418 when padded. An error of one byte here would miss the next
        // header.
        at += 144 * kbps * 1000 / 44100 + ((b2 >> 1) & 1);
        ++frames;
    }
    return frames;
}

// A 44.1 kHz stereo wave file: near silence for the first quarter, loud noise after it.
void WriteQuietThenLoudWave(const QString& path, double seconds) {
    const qint64 frames = std::llround(seconds * 44100);
    QByteArray pcm(frames * 4, 0);
    // A fixed seed gives the same noise, and so the same wave, on each run; the unsigned
    // arithmetic wraps by design.
    quint32 noise = 12345;
    for (qint64 i = 0; i < frames; ++i) {
        qint16 sample = 0;
        if (i >= frames / 4) {
            noise = noise * 1664525u + 1013904223u;
            // The upper 16 bits, 0 to 65535, are shifted to -32768 to 32767 and halved, so the
            // loud part stays within -16384 to 16383. The quiet part stays within 30.
            sample = qint16(int(noise >> 16) - 32768) / 2;
        } else {
            sample = qint16(30 * std::sin(i * 0.05));
        }
        qToLittleEndian(sample, pcm.data() + i * 4);
        qToLittleEndian(sample, pcm.data() + i * 4 + 2);
    }
    const auto le32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 makes 36, plus the
    // samples.
    QByteArray wav = "RIFF" + le32(36 + pcm.size()) + "WAVEfmt " + le32(16);
    wav += QByteArray("\x01\x00\x02\x00", 4) + le32(44100) + le32(44100 * 4) +
           QByteArray("\x04\x00\x10\x00", 4) + "data" + le32(pcm.size()) + pcm;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(wav) != wav.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// lame's own VBR, with -t: no Xing/LAME header frame, as older tools and many rips write.
void WriteLameVbrWithoutXing(const QString& path, double seconds) {
    const QString wave = path + ".source.wav";
    WriteQuietThenLoudWave(wave, seconds);
    QProcess lame;
    lame.start("lame", {"--quiet", "-t", "-V", "2", wave, path});
    // waitForFinished is false both when lame cannot be started and when it needs more than two
    // minutes.
    const bool ok = lame.waitForFinished(120000) && lame.exitStatus() == QProcess::NormalExit &&
                    lame.exitCode() == 0;
    // Removed before the result is looked at, so a failure leaves no source wave behind.
    QFile::remove(wave);
    if (!ok) throw std::runtime_error("lame failed (is it installed?): " + path.toStdString());
}

}  // namespace

// The length a player should find, in ms. For MPEG video and MPEG audio the file must already be
// written, since it is measured; for other kinds the path is not used.
int expectedLengthMs(Kind kind, const QString& path, double seconds) {
    // mplex's files come out a little short, and by a different amount each time the machine
    // is busy: an MPEG file's length is the one GStreamer's discoverer finds in it.
    if (kind == Kind::Mpeg) return int(DiscoveredMs(path));
    // The four MPEG audio kinds consist of whole frames of 1152 samples, about 26 ms each, so
    // their length is seldom exactly the one asked for.
    if (kind != Kind::Mp3Xing && kind != Kind::Mp3NoXing && kind != Kind::Mp3VbrNoXing &&
        kind != Kind::Mp2)
        return int(seconds * 1000);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    // 100 frames give 2612 ms. The product needs 64 bits: it outgrows an int after 1864 frames,
    // about 48 seconds.
    return int(qint64(CountMpegFrames(file.readAll())) * 1152 * 1000 / 44100);
}

QVector<Kind> allKinds() {
    QVector<Kind> kinds;
    // Relies on the enumerators running without a gap from Wav to Wmv; a kind declared outside
    // that range would not be listed.
    for (int k = int(Kind::Wav); k <= int(Kind::Wmv); ++k) kinds << Kind(k);
    return kinds;
}

bool bearsPictures(Kind kind) {
    switch (kind) {
    case Kind::Mpeg: case Kind::Avi: case Kind::WebM: case Kind::Mkv: case Kind::Mp4:
    case Kind::M4v: case Kind::Mov: case Kind::Ogv: case Kind::Wmv:
        return true;
    // A new kind with pictures has to be named above, or it counts as sound only.
    default:
        return false;
    }
}

QString extensionOf(Kind kind) {
    switch (kind) {
    case Kind::Flac: return ".flac";
    case Kind::Vorbis: return ".ogg";
    case Kind::OggFlac: return ".oga";
    case Kind::Opus: return ".opus";
    case Kind::M4a: return ".m4a";
    case Kind::Aac: return ".aac";
    case Kind::Wma: return ".wma";
    case Kind::Aiff: return ".aiff";
    case Kind::WavPack: return ".wv";
    case Kind::WebM: return ".webm";
    case Kind::Mkv: return ".mkv";
    case Kind::Mp4: return ".mp4";
    case Kind::M4v: return ".m4v";
    case Kind::Mov: return ".mov";
    case Kind::Ogv: return ".ogv";
    case Kind::Wmv: return ".wmv";
    case Kind::Wav: return ".wav";
    // Three kinds share this extension, which is why cached() also puts the kind's number in the
    // file name.
    case Kind::Mp3Xing: case Kind::Mp3NoXing: case Kind::Mp3VbrNoXing: return ".mp3";
    case Kind::Mp2: return ".mp2";
    case Kind::Midi: return ".mid";
    case Kind::Mpeg: return ".mpg";
    case Kind::Avi: return ".avi";
    // The content is the same wave that Kind::Wav gets; only the name differs.
    case Kind::WaveXyz: return ".xyz";
    }
    return {};
}

// Writes one file of this kind and throws std::runtime_error when that fails. The folder must
// exist; cached() creates it first.
void write(Kind kind, const QString& path, double seconds) {
    const QString lame = QStringLiteral("! lamemp3enc target=bitrate bitrate=128 cbr=true ");
    const QString audio = AudioSource(seconds) + "! audioconvert ";
    const QString h264 = QStringLiteral("! x264enc speed-preset=ultrafast bframes=0 ! h264parse ");
    switch (kind) {
    case Kind::Flac:
        return RunPipeline(audio + "! flacenc ! " + Sink(path));
    case Kind::Vorbis:
        return RunPipeline(audio + "! vorbisenc ! oggmux ! " + Sink(path));
    case Kind::OggFlac:
        return RunPipeline(audio + "! flacenc ! oggmux ! " + Sink(path));
    case Kind::Opus:
        // Opus has no 44.1 kHz mode, so the sound is resampled before the encoder.
        return RunPipeline(audio + "! audioresample ! opusenc ! oggmux ! " + Sink(path));
    case Kind::M4a:
        return RunPipeline(audio + "! avenc_aac ! mp4mux ! " + Sink(path));
    case Kind::Aac:
        // The caps make aacparse put an ADTS header before each frame; a bare .aac file has no
        // container to describe the stream.
        return RunPipeline(audio + "! avenc_aac ! aacparse ! audio/mpeg,stream-format=adts ! " + Sink(path));
    case Kind::Wma:
        return RunPipeline(audio + "! avenc_wmav2 ! asfmux ! " + Sink(path));
    case Kind::Aiff:
        return RunPipeline(audio + "! aiffmux ! " + Sink(path));
    case Kind::WavPack:
        return RunPipeline(audio + "! wavpackenc ! " + Sink(path));
    // With two streams the first branch names its muxer and runs on to the sink; the second, after
    // a space instead of a link, ends in "mux." and so joins that same muxer.
    case Kind::WebM:
        return RunPipeline(VideoSource(seconds, "I420") + "! vp8enc deadline=1 ! webmmux name=mux ! " +
                           Sink(path) + " " + audio + "! vorbisenc ! mux.");
    case Kind::Mkv:
        return RunPipeline(VideoSource(seconds, "I420") + h264 + "! matroskamux name=mux ! " + Sink(path) +
                           " " + audio + "! flacenc ! mux.");
    case Kind::Mp4:
        return RunPipeline(VideoSource(seconds, "I420") + h264 + "! mp4mux name=mux ! " + Sink(path) +
                           " " + audio + "! avenc_aac ! mux.");
    case Kind::M4v:
        return RunPipeline(VideoSource(seconds, "I420") + h264 + "! mp4mux ! " + Sink(path));
    case Kind::Mov:
        return RunPipeline(VideoSource(seconds, "I420") + "! jpegenc ! qtmux name=mux ! " + Sink(path) +
                           " " + audio + "! audio/x-raw,format=S16LE ! mux.");
    case Kind::Ogv:
        return RunPipeline(VideoSource(seconds, "I420") + "! theoraenc ! oggmux name=mux ! " + Sink(path) +
                           " " + audio + "! vorbisenc ! mux.");
    case Kind::Wmv:
        // Pictures only: asfdemux drops the pictures of what asfmux writes with sound beside them.
        return RunPipeline(VideoSource(seconds, "I420") + "! avenc_wmv2 ! asfmux ! " + Sink(path));
    case Kind::Wav:
    case Kind::WaveXyz:
        return RunPipeline(AudioSource(seconds) + "! wavenc ! " + Sink(path));
    case Kind::Mp3Xing:
        return RunPipeline(AudioSource(seconds) + lame + "! xingmux ! " + Sink(path));
    case Kind::Mp3NoXing:
        return RunPipeline(AudioSource(seconds) + lame + "! " + Sink(path));
    case Kind::Mp2:
        return RunPipeline(AudioSource(seconds) + "! avenc_mp2 bitrate=192000 ! " + Sink(path));
    case Kind::Mp3VbrNoXing:
        return WriteLameVbrWithoutXing(path, seconds);
    case Kind::Midi:
        return WriteMidi(path, seconds);
    case Kind::Mpeg:
        // mplex now and then ends the stream early when the machine is busy: such a file is
        // made again, so that every test sees the whole length.
        for (int attempt = 0; attempt < 5; ++attempt) {
            RunPipeline(VideoSource(seconds, "I420") + "! mpeg2enc format=0 ! mplex format=0 name=mux ! " +
                        Sink(path) + " " + AudioSource(seconds) + "! avenc_mp2 ! mux.");
            // Up to 100 ms short is accepted: for 2 seconds, 1900 ms or more will do. An
            // unreadable file measures -1 and is made again as well, over the same path.
            if (DiscoveredMs(path) >= qint64(seconds * 1000) - 100) return;
        }
        throw std::runtime_error("the MPEG fixture keeps coming out short: " + path.toStdString());
    case Kind::Avi:
        return RunPipeline(VideoSource(seconds, "I420") + "! jpegenc ! avimux name=mux ! " + Sink(path) +
                           " " + AudioSource(seconds) + "! audioconvert ! audio/x-raw,format=S16LE ! mux.");
    }
}

// Flac and Mp3Xing are the kinds it can tag; others throw before anything is written. Empty texts
// and a track of 0 or less are left out.
void writeTagged(Kind kind, const QString& path, double seconds, const Tags& tags) {
    QStringList fields;
    // taginject's list is a GstStructure: strings quoted, the track a number.
    auto quoted = [](QString v) { return "\\\"" + v.replace("\"", "") + "\\\""; };
    // The list sits inside a quoted property, so the quotes around a value are escaped, and quotes
    // within it are dropped because they would end it early: A "B" is written as A B.
    if (!tags.title.isEmpty()) fields << "title=" + quoted(tags.title);
    if (!tags.artist.isEmpty()) fields << "artist=" + quoted(tags.artist);
    if (!tags.album.isEmpty()) fields << "album=" + quoted(tags.album);
    // The type is spelled out because GStreamer's track number is unsigned, while a bare number
    // would be read as a signed int.
    if (tags.track > 0) fields << QStringLiteral("track-number=(uint)%1").arg(tags.track);
    const QString inject = QStringLiteral("! taginject tags=\"%1\" ").arg(fields.join(','));
    const QString audio = AudioSource(seconds) + "! audioconvert " + inject;
    if (kind == Kind::Flac) return RunPipeline(audio + "! flacenc ! " + Sink(path));
    if (kind == Kind::Mp3Xing)
        return RunPipeline(audio + "! lamemp3enc ! xingmux ! id3v2mux ! " + Sink(path));
    throw std::runtime_error("no tagged fixture of this kind");
}

// The path is the key and holds kind and milliseconds, so 1.5 seconds of Flac ends in
// "1500ms.flac". Callers asking for the same file share it and should not change it.
QString cached(Kind kind, const QString& folder, double seconds) {
    static QHash<QString, bool> made;
    const QString path = QStringLiteral("%1/fixture-%2-%3ms%4")
                             .arg(folder).arg(int(kind)).arg(int(seconds * 1000)).arg(extensionOf(kind));
    // What counts is what this process has made, not what is on disk: a file left from an earlier
    // run is written again. A write that throws is not recorded, so the next call tries anew.
    if (!made.value(path)) {
        QDir().mkpath(folder);
        write(kind, path, seconds);
        made.insert(path, true);
    }
    return path;
}

// Writes all tracks one after another into disc.bin, with disc.cue saying where each begins, and
// returns the cue's path. The cue names the image without a folder, so the two must stay together.
QString writeCdImage(const QString& folder, const QVector<double>& trackSeconds) {
    QDir().mkpath(folder);
    QByteArray pcm;
    QString cue = QStringLiteral("FILE \"disc.bin\" BINARY\n");
    const double tones[] = {440.0, 660.0, 880.0, 550.0, 770.0};
    // Start of the current track in CD frames, 75 a second, summed from the rounded lengths so
    // that the cue and the samples cannot drift apart.
    long frame = 0;
    for (int t = 0; t < trackSeconds.size(); ++t) {
        const long frames = std::lround(trackSeconds[t] * 75);
        // Minutes, seconds and frames: after a first track of 61.2 seconds, 4590 frames, the
        // second starts at 01:01:15.
        cue += QStringLiteral("  TRACK %1 AUDIO\n    INDEX 01 %2:%3:%4\n")
                   .arg(t + 1, 2, 10, QChar('0'))
                   .arg(frame / 75 / 60, 2, 10, QChar('0'))
                   .arg(frame / 75 % 60, 2, 10, QChar('0'))
                   .arg(frame % 75, 2, 10, QChar('0'));
        // 588 samples times 75 frames is 44100, one second of sound.
        const long samples = frames * 588;  // 2352 bytes a frame: 588 stereo 16-bit samples
        for (long i = 0; i < samples; ++i) {
            const auto v = qint16(6000 * std::sin(2 * M_PI * tones[t % 5] * double(i) / 44100));
            char s[2];
            qToLittleEndian(v, s);
            pcm.append(s, 2).append(s, 2);
        }
        frame += frames;
    }
    QFile bin(folder + "/disc.bin"), cueFile(folder + "/disc.cue");
    if (!bin.open(QIODevice::WriteOnly) || bin.write(pcm) != pcm.size() ||
        !cueFile.open(QIODevice::WriteOnly) || cueFile.write(cue.toUtf8()) < 0)
        throw std::runtime_error("cannot write the CD image in " + folder.toStdString());
    return folder + "/disc.cue";
}

QByteArray withoutFlacTotal(QByteArray flac, qsizetype flacAt) {
    // STREAMINFO follows "fLaC" and its block header; its 36 bits of total samples end at 18.
    const qsizetype info = flacAt + 8;
    // The size check covers the last byte changed below, info + 17. flacAt lets the stream begin
    // inside another container.
    if (flac.mid(flacAt, 4) != "fLaC" || flac.size() < info + 18) throw std::runtime_error("not a FLAC file");
    // This byte is shared: its upper half belongs to the sample size and is kept, its lower half
    // is the top four bits of the total. With the four bytes after it that clears 36 bits, and a
    // total of 0 means unknown in FLAC.
    flac[info + 13] = char(quint8(flac[info + 13]) & 0xF0);
    for (int i = 14; i < 18; ++i) flac[info + i] = 0;
    return flac;
}

// Works on its own copy and returns it. The first place where `id` occurs is taken as the chunk,
// and the four bytes after the id are its size; the content stays as it was.
QByteArray withWaveSizeZero(QByteArray wave, const char* id) {
    const qsizetype at = wave.indexOf(id);
    if (at < 0 || at + 8 > wave.size()) throw std::runtime_error(std::string("no chunk ") + id);
    qToLittleEndian<quint32>(0, wave.data() + at + 4);
    return wave;
}

}  // namespace MediaFixtures
