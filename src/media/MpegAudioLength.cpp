#include "media/MpegAudioLength.h"

#include "media/ContainerLengths.h"

#include <QIODevice>
#include <QtEndian>

namespace {
// A first frame further than this after the tags is not looked for: a file of zeros behind an
// ID3 header (a download that was pre-allocated) would otherwise be read to its end.
constexpr qint64 FirstFrameWindow = 128 * 1024;
// Inside the stream, a run of bytes that are no frame (a damaged stretch) is crossed only if
// a frame follows within this; otherwise the stream ends there.
constexpr qint64 ResyncWindow = 64 * 1024;
constexpr qint64 ChunkBytes = 256 * 1024;

struct Frame {
    int version = 0;     // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int layer = 0;       // 1, 2, 3
    int sampleRate = 0;
    int samples = 0;     // a frame's samples per channel
    int bytes = 0;
    bool mono = false;
};

bool ParseHeader(const uchar* p, Frame& f) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int version = (p[1] >> 3) & 3, layerBits = (p[1] >> 1) & 3;
    const int rateIndex = p[2] >> 4, freqIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
    if (version == 1 || layerBits == 0 || rateIndex == 0 || rateIndex == 15 || freqIndex == 3)
        return false;
    static const short kbps[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int rates[3] = {44100, 48000, 32000};
    f.version = version;
    f.layer = 4 - layerBits;
    const bool mpeg1 = version == 3;
    const int bitrate = kbps[mpeg1 ? 0 : 1][f.layer - 1][rateIndex] * 1000;
    f.sampleRate = rates[freqIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    f.mono = (p[3] >> 6) == 3;
    if (f.layer == 1) {
        f.samples = 384;
        f.bytes = (12 * bitrate / f.sampleRate + padding) * 4;
    } else {
        f.samples = f.layer == 3 && !mpeg1 ? 576 : 1152;
        f.bytes = f.samples / 8 * bitrate / f.sampleRate + padding;
    }
    return f.bytes >= 4;
}

bool SameStream(const Frame& a, const Frame& b) {
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

// Reads the file in large chunks and hands out the bytes at an offset.
class Reader {
public:
    explicit Reader(QIODevice& file) : file_(file), size_(file.size()) {}
    qint64 size() const { return size_; }
    // The `n` bytes at `offset`, or nullptr past the end.
    const uchar* at(qint64 offset, qint64 n) {
        if (offset < 0 || offset + n > size_) return nullptr;
        if (offset < base_ || offset + n > base_ + buffer_.size()) {
            if (!file_.seek(offset)) return nullptr;
            buffer_ = file_.read(qMax(n, ChunkBytes));
            base_ = offset;
            if (buffer_.size() < n) return nullptr;
        }
        return reinterpret_cast<const uchar*>(buffer_.constData()) + (offset - base_);
    }

private:
    QIODevice& file_;
    qint64 size_;
    qint64 base_ = 0;
    QByteArray buffer_;
};

// The offset of the first frame at or after `from` (within `window` bytes) that the next
// frame header confirms, or -1.
qint64 FindFrame(Reader& in, qint64 from, qint64 window, Frame& frame) {
    for (qint64 at = from; at < from + window; ++at) {
        const uchar* p = in.at(at, 4);
        if (!p) return -1;
        if (p[0] != 0xFF || !ParseHeader(p, frame)) continue;
        Frame next;
        const uchar* q = in.at(at + frame.bytes, 4);
        // The only frame of a short file has nothing after it to confirm it.
        if (!q ? at + frame.bytes <= in.size() : ParseHeader(q, next) && SameStream(frame, next))
            return at;
    }
    return -1;
}

struct VbrHeader {
    qint64 frames = -1;
    qint64 bytes = -1;
};

// The Xing/Info or VBRI header in the first frame, when it has one.
bool ReadVbrHeader(Reader& in, qint64 at, const Frame& f, VbrHeader& vbr) {
    const int sideInfo = f.version == 3 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
    if (const uchar* x = in.at(at + 4 + sideInfo, 16)) {
        if (!memcmp(x, "Xing", 4) || !memcmp(x, "Info", 4)) {
            const quint32 flags = qFromBigEndian<quint32>(x + 4);
            qint64 field = 8;
            if (flags & 1) vbr.frames = qFromBigEndian<quint32>(x + field), field += 4;
            if (flags & 2) vbr.bytes = qFromBigEndian<quint32>(x + field);
            return vbr.frames > 0;
        }
    }
    if (const uchar* v = in.at(at + 4 + 32, 18); v && !memcmp(v, "VBRI", 4)) {
        vbr.bytes = qFromBigEndian<quint32>(v + 10);
        vbr.frames = qFromBigEndian<quint32>(v + 14);
        return vbr.frames > 0;
    }
    return false;
}

// Walks the frames from the first; the samples of every whole frame.
qint64 CountSamples(Reader& in, qint64 at, const Frame& first) {
    qint64 samples = 0;
    Frame f;
    while (const uchar* p = in.at(at, 4)) {
        if (!ParseHeader(p, f) || !SameStream(f, first)) {
            at = FindFrame(in, at + 1, ResyncWindow, f);
            if (at < 0 || !SameStream(f, first)) break;
        }
        if (at + f.bytes > in.size()) break;  // cut short: not a whole frame
        samples += f.samples;
        at += f.bytes;
    }
    return samples;
}

// A header's frame count may promise more than an int of ms holds: no length then.
int Ms(qint64 samples, int rate) { return ScaledMs(quint64(samples), quint64(rate)); }
}  // namespace

qint64 Id3v2TagsBytes(QIODevice& file) {
    Reader in(file);
    qint64 at = 0;
    // Some tools write a second tag behind the first; a few are accepted.
    for (int tag = 0; tag < 4; ++tag) {
        const uchar* p = in.at(at, 10);
        if (!p || memcmp(p, "ID3", 3) != 0 || p[3] == 0xFF || p[4] == 0xFF) break;
        if ((p[6] | p[7] | p[8] | p[9]) & 0x80) return -1;  // not a synch-safe size
        const qint64 body = qint64(p[6]) << 21 | qint64(p[7]) << 14 | qint64(p[8]) << 7 | p[9];
        const qint64 bytes = 10 + body + (p[5] & 0x10 ? 10 : 0);  // with its footer
        if (at + bytes > MaxId3v2TagBytes || at + bytes > in.size()) return -1;
        at += bytes;
    }
    return at;
}

QString Id3v2TagProblem(QIODevice& file) {
    if (Id3v2TagsBytes(file) >= 0) return {};
    return QStringLiteral("The file's ID3 tag is damaged: it declares more than the file holds "
                          "or more than %1 MB.")
        .arg(MaxId3v2TagBytes / (1024 * 1024));
}

int MpegAudioLengthMs(QIODevice& file) {
    const qint64 start = Id3v2TagsBytes(file);
    if (start < 0) return -1;
    Reader in(file);
    Frame first;
    const qint64 at = FindFrame(in, start, FirstFrameWindow, first);
    if (at < 0) return -1;
    VbrHeader vbr;
    if (ReadVbrHeader(in, at, first, vbr)) {
        // A file cut short holds fewer bytes than its header promises: it is counted instead.
        const qint64 held = in.size() - at;
        if (vbr.bytes <= 0 || held + 128 >= vbr.bytes)  // 128: an ID3v1 tag may be counted
            return Ms(vbr.frames * first.samples, first.sampleRate);
        return Ms(CountSamples(in, at + first.bytes, first), first.sampleRate);
    }
    return Ms(CountSamples(in, at, first), first.sampleRate);
}
