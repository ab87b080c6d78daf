#pragma once
#include <QString>
#include <QVector>

// Media files for tests and benchmarks, generated with GStreamer's own encoders (and a MIDI
// file and a CD image written byte by byte). Nothing is committed; each program makes what it
// needs into a folder of its own.
namespace MediaFixtures {

enum class Kind {
    Wav,        // PCM wave, 44.1 kHz stereo
    Mp3Xing,    // lamemp3enc with a Xing header (xingmux)
    Mp3NoXing,  // lamemp3enc without one: the pipeline learns the duration only while playing
    Mp2,        // avenc_mp2
    Midi,       // one sustained note, format 0
    Mpeg,       // MPEG-1 system stream: mpeg2enc format=0 video, MP2 sound, mplex format=0
    Avi,        // MJPEG pictures (jpegenc) with PCM sound in avimux
    WaveXyz,    // a RIFF wave file named .xyz
    // today's audio
    Flac,       // flacenc
    Vorbis,     // vorbisenc in Ogg (.ogg)
    OggFlac,    // flacenc in Ogg (.oga)
    Opus,       // opusenc in Ogg (.opus)
    M4a,        // avenc_aac in mp4mux
    Aac,        // avenc_aac as raw ADTS frames
    Wma,        // avenc_wmav2 in asfmux
    Aiff,       // aiffmux
    WavPack,    // wavpackenc
    // today's video: 160x112 pictures at 25 a second with sound
    WebM,       // vp8enc and vorbisenc in webmmux
    Mkv,        // x264enc and flacenc in matroskamux
    Mp4,        // x264enc and avenc_aac in mp4mux
    M4v,        // x264enc alone in mp4mux
    Mov,        // jpegenc and PCM in qtmux
    Ogv,        // theoraenc and vorbisenc in Ogg
    Wmv,        // avenc_wmv2 alone in asfmux
    Mp3VbrNoXing,  // lame -t -V 2 (no Xing header), variable bit rate: a quiet first quarter,
                   // loud noise after it, so the first frame tells a much lower bit rate
};

/// Every kind above, in order.
QVector<Kind> allKinds();
/// Whether files of `kind` bear pictures.
bool bearsPictures(Kind kind);

/// The file name extension of a kind, with its dot (".mp3", ".xyz", ...).
QString extensionOf(Kind kind);

/// Writes a `seconds`-long file of `kind` to `path`. Throws std::runtime_error on failure.
void write(Kind kind, const QString& path, double seconds);

/// The tags a tagged file carries (empty fields are left out; track 0 is none).
struct Tags {
    QString title, artist, album;
    int track = 0;
};
/// Writes a `seconds`-long FLAC (Vorbis comments) or MP3 (ID3v2) file with `tags`.
void writeTagged(Kind kind, const QString& path, double seconds, const Tags& tags);

/// The length a player should report for a file written by write(): the seconds asked for,
/// except for MPEG audio, whose encoders add delay and padding and (xingmux) a silent header
/// frame: there it is the number of frames in the file times 1152 samples.
int expectedLengthMs(Kind kind, const QString& path, double seconds);

/// The bytes of a FLAC file (its "fLaC" at `flacAt`) with the total samples of its STREAMINFO
/// set to 0, "unknown", as streaming encoders and some rippers write it.
QByteArray withoutFlacTotal(QByteArray flac, qsizetype flacAt = 0);
/// The bytes of a RIFF wave file with the size of its chunk `id` ("data", or "RIFF" for the
/// header) set to 0, as a recording interrupted before its sizes were written leaves it.
QByteArray withWaveSizeZero(QByteArray wave, const char* id);

/// The file of `kind` and length in `folder`, made on the first call and reused afterwards.
QString cached(Kind kind, const QString& folder, double seconds);

/// Writes `folder`/disc.bin with one sine tone per track of the given lengths (whole CD
/// frames, 1/75 s) and `folder`/disc.cue describing it; returns the .cue path.
QString writeCdImage(const QString& folder, const QVector<double>& trackSeconds);

}  // namespace MediaFixtures
