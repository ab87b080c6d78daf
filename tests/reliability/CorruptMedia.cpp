/*
 * Builds damaged media files and returns their paths, one set for each Group. write picks the
 * maker for the group, and each maker writes its files through TestEnv and lists them. wave and
 * midiHeader put the sizes and counts they are given into the header unchecked, so a case can lie
 * in one number while the rest stays valid. Filler comes from noise with fixed seeds, and
 * truncated files are cut from cached fixtures.
 */
#include "CorruptMedia.h"
#include "support/ByteFields.h"

#include "support/MediaFixtures.h"
#include "support/TestEnv.h"

#include <QtEndian>

#include <random>

namespace CorruptMedia {
namespace {
using MediaFixtures::Kind;

const char* const MediaNames[] = {".mp3", ".wav", ".mid", ".avi", ".mpg"};


// The C++ standard fixes the sequence mt19937 gives for a seed, so the same size and seed yield
// the same bytes on any platform.
QByteArray noise(qsizetype size, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out) c = char(random() & 0xFF);
    return out;
}

// A PCM wave header (44.1 kHz, 16-bit stereo) with the chunk sizes given, then `data`.
QByteArray wave(quint32 riffSize, quint32 fmtSize, quint32 dataSize, const QByteArray& data) {
    // These fields always take 16 bytes, whatever fmtSize claims. An honest riffSize is therefore
    // 36 plus the data: 4 for WAVE, 8 + 16 for the fmt chunk and 8 for the data header.
    QByteArray fmt = Le16(1) + Le16(2) + Le32(44100) + Le32(44100 * 4) + Le16(4) + Le16(16);
    return "RIFF" + Le32(riffSize) + "WAVE" + "fmt " + Le32(fmtSize) + fmt + "data" +
           Le32(dataSize) + data;
}

QByteArray midiHeader(quint16 tracks, quint16 division) {
    QByteArray h = "MThd" + Be32(6) + QByteArray("\x00\x01", 2);
    h += char(tracks >> 8);
    h += char(tracks & 0xFF);
    h += char(division >> 8);
    h += char(division & 0xFF);
    return h;
}

// Tempo, one note of a second, end of track: a valid track body.
QByteArray noteTrack() {
    // The delta 87 40 is 7 * 128 + 64 = 960 ticks. At division 480 that is two quarter notes of
    // 0x07A120 = 500000 microseconds each, hence the second. The length 23 is given because the
    // bytes contain zeros.
    return QByteArray("\x00\xFF\x51\x03\x07\xA1\x20" "\x00\xC0\x00" "\x00\x90\x3C\x64"
                      "\x87\x40\x80\x3C\x40" "\x00\xFF\x2F\x00", 23);
}

QStringList zeroBytes(const QString& folder) {
    QStringList out;
    for (const char* ext : MediaNames) out << folder + "/empty" + ext;
    out << folder + "/empty.mp2" << folder + "/empty.MPG";
    for (const QString& p : out) TestEnv::writeFile(p, {});
    return out;
}

QStringList randomBytes(const QString& folder) {
    QStringList out;
    // Each file takes the next seed, 1 to 15 for the plain noise and 16 to 20 for the sniffed
    // files, so a name or size added in between changes the bytes of the files after it.
    unsigned seed = 1;
    for (const char* ext : MediaNames)
        for (qsizetype size : {qsizetype(16), qsizetype(4096), qsizetype(256 * 1024)}) {
            const QString p = QStringLiteral("%1/noise-%2%3").arg(folder).arg(size).arg(ext);
            TestEnv::writeFile(p, noise(size, seed++));
            out << p;
        }
    // Noise behind the right first bytes: the sniffers say "yes", the rest is garbage.
    const QByteArray starts[][2] = {{"RIFF", ".wav"}, {"MThd", ".mid"}, {"ID3\x03", ".mp3"},
                                    {QByteArray("\x00\x00\x01\xBA", 4), ".mpg"},
                                    {"RIFF\x10\x00\x00\x00" "AVI ", ".avi"}};
    for (const auto& s : starts) {
        const QString p = folder + "/sniffed-noise" + QString::fromLatin1(s[1]);
        TestEnv::writeFile(p, s[0] + noise(64 * 1024, seed++));
        out << p;
    }
    return out;
}

QStringList truncated(const QString& folder) {
    QStringList out;
    for (Kind kind : {Kind::Mp3Xing, Kind::Wav, Kind::Avi, Kind::Mpeg}) {
        // The whole file goes into a subfolder and is not among the paths returned.
        const QString whole = MediaFixtures::cached(kind, folder + "/whole", 1.0);
        const QByteArray bytes = TestEnv::readFile(whole);
        for (double part : {0.0, 0.1, 0.5, 0.9}) {
            // 0.0 keeps only the first 64 bytes: the header and nothing else.
            const qsizetype size = part == 0.0 ? 64 : qsizetype(bytes.size() * part);
            const QString p = QStringLiteral("%1/cut-%2%3").arg(folder).arg(int(part * 100))
                                  .arg(MediaFixtures::extensionOf(kind));
            TestEnv::writeFile(p, bytes.left(size));
            out << p;
        }
    }
    return out;
}

QStringList lyingRiff(const QString& folder) {
    const QByteArray pcm = noise(44100, 7);  // a quarter second of loud hiss
    const quint32 real = quint32(pcm.size());
    struct Case { const char* name; QByteArray bytes; };
    // Apart from the lies, riffSize is 36 + real. A fmt size of 2 puts the next chunk inside the
    // format fields, and 0xFFFFFF00 puts it far past the end. In header-only-huge the two sizes
    // agree, as 0x7FFFFFFF - 36 = 0x7FFFFFDB, but no sound follows.
    const Case cases[] = {
        {"riff-size-huge.wav", wave(0xFFFFFFFFu, 16, real, pcm)},
        {"riff-size-tiny.wav", wave(4, 16, real, pcm)},
        {"data-size-huge.wav", wave(36 + real, 16, 0xFFFFFFF0u, pcm)},
        {"data-size-zero.wav", wave(36 + real, 16, 0, pcm)},
        {"fmt-size-huge.wav", wave(36 + real, 0xFFFFFF00u, real, pcm)},
        {"fmt-size-short.wav", wave(36 + real, 2, real, pcm)},
        {"header-only-huge.wav", wave(0x7FFFFFFFu, 16, 0x7FFFFFDBu, {})},
        {"riff-wave-named.xyz", wave(0xFFFFFFFFu, 16, 0xFFFFFFF0u, pcm.left(1000))},
        {"avi-list-size-huge.avi", "RIFF" + Le32(0xFFFFFFFFu) + "AVI " + "LIST" +
                                        Le32(0xFFFFFFF0u) + "hdrlavih" + Le32(56) + noise(56, 8)},
        {"riff-no-form.wav", QByteArray("RIFF")},
    };
    QStringList out;
    for (const Case& c : cases) {
        out << folder + '/' + c.name;
        TestEnv::writeFile(out.back(), c.bytes);
    }
    return out;
}

QStringList brokenMidi(const QString& folder) {
    const QByteArray track = noteTrack();
    struct Case { const char* name; QByteArray bytes; };
    // The cut at 13 bytes drops the velocity of the note-on, while the chunk length matches what
    // is left. Taking 4 bytes off the end removes exactly the end-of-track event. In endless-delta
    // each FF has its top bit set, which says that another delta byte follows, well beyond the
    // four bytes MIDI allows.
    const Case cases[] = {
        {"track-length-beyond-file.mid", midiHeader(1, 480) + "MTrk" + Be32(0x7FFFFFFFu) + track},
        {"track-cut-mid-event.mid", midiHeader(1, 480) + "MTrk" + Be32(13) + track.left(13)},
        {"track-without-end.mid", midiHeader(1, 480) + "MTrk" + Be32(quint32(track.size() - 4)) +
                                      track.left(track.size() - 4)},
        {"five-tracks-announced-one-present.mid",
         midiHeader(5, 480) + "MTrk" + Be32(quint32(track.size())) + track},
        {"endless-delta.mid", midiHeader(1, 480) + "MTrk" + Be32(12) +
                                  QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x90\x3C\x64\x00", 12)},
        {"track-chunk-misnamed.mid", midiHeader(1, 480) + "MTrx" + Be32(quint32(track.size())) +
                                         track},
        {"division-zero.mid", midiHeader(1, 0) + "MTrk" + Be32(quint32(track.size())) + track},
        {"header-only.mid", midiHeader(1, 480)},
    };
    QStringList out;
    for (const Case& c : cases) {
        out << folder + '/' + c.name;
        TestEnv::writeFile(out.back(), c.bytes);
    }
    return out;
}
}  // namespace

QStringList write(Group group, const QString& folder) {
    switch (group) {
    case Group::ZeroBytes: return zeroBytes(folder);
    case Group::RandomBytes: return randomBytes(folder);
    case Group::Truncated: return truncated(folder);
    case Group::LyingRiff: return lyingRiff(folder);
    case Group::BrokenMidi: return brokenMidi(folder);
    }
    // Reached only by a value outside the enumerators; the empty list then means that nothing was
    // written.
    return {};
}

}  // namespace CorruptMedia
