#include "media/ContainerLengths.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {
using u8 = unsigned char;

QByteArray ReadAt(QIODevice& file, qint64 at, qint64 size) {
    if (at < 0 || size <= 0 || at >= file.size() || !file.seek(at)) return {};
    return file.read(size);
}

quint32 Be32(const char* p) { return qFromBigEndian<quint32>(p); }
quint64 Be64(const char* p) { return qFromBigEndian<quint64>(p); }

// ---- FLAC ----

// STREAMINFO: 20 bits of sample rate at byte 10, 36 bits of total samples from byte 13.
int StreamInfoMs(const QByteArray& info) {
    if (info.size() < 18) return -1;
    const auto* s = reinterpret_cast<const u8*>(info.constData());
    const quint64 rate = quint64(s[10]) << 12 | quint64(s[11]) << 4 | quint64(s[12]) >> 4;
    const quint64 total = quint64(s[13] & 0x0F) << 32 | quint64(s[14]) << 24 | quint64(s[15]) << 16 |
                          quint64(s[16]) << 8 | quint64(s[17]);
    return ScaledMs(total, rate);
}

// STREAMINFO may give 0 total samples, "unknown" (streaming encoders, some rippers): the
// length is then where the last frame ends, by the frame or sample number its header codes.

struct FlacStreamInfo {
    quint32 blockSize = 0;  // the largest block: the samples of each frame numbered by frames
    quint32 rate = 0;
    int channels = 0, bits = 0;
};

struct FlacFrame {
    quint64 firstSample = 0;
    quint32 samples = 0;
};

quint8 FlacCrc8(const u8* p, qsizetype n) {
    quint8 crc = 0;
    for (qsizetype i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b) crc = quint8((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

// The frame whose header starts at p[0], its fields agreeing with STREAMINFO and its CRC-8
// right; nothing for other bytes.
std::optional<FlacFrame> FlacFrameAt(const u8* p, qsizetype available, const FlacStreamInfo& info) {
    if (available < 6 || p[0] != 0xFF || (p[1] & 0xFE) != 0xF8 || (p[3] & 0x01) != 0) return {};
    const int sizeCode = p[2] >> 4, rateCode = p[2] & 0x0F, channelCode = p[3] >> 4, bitsCode = (p[3] >> 1) & 7;
    if (sizeCode == 0 || rateCode == 15 || channelCode > 10 || bitsCode == 3) return {};
    if ((channelCode < 8 ? channelCode + 1 : 2) != info.channels) return {};
    static const int bitsOf[] = {0, 8, 12, 0, 16, 20, 24, 32};
    if (bitsCode != 0 && bitsOf[bitsCode] != info.bits) return {};
    static const quint32 rates[] = {0, 88200, 176400, 192000, 8000, 16000, 22050, 24000, 32000, 44100, 48000, 96000};
    if (rateCode >= 1 && rateCode <= 11 && rates[rateCode] != info.rate) return {};
    // The frame or sample number, coded as UTF-8 codes a character (up to 7 bytes, 36 bits).
    qsizetype at = 4;
    int extra = 0;
    quint64 number = p[at];
    if (number == 0xFE) {
        extra = 6, number = 0;
    } else if (number >= 0x80) {
        while (number & (0x40u >> extra)) ++extra;
        if (extra == 0 || extra > 5) return {};
        number &= 0x3Fu >> extra;
    }
    if (at + 1 + extra >= available) return {};
    for (int i = 1; i <= extra; ++i) {
        if ((p[at + i] & 0xC0) != 0x80) return {};
        number = number << 6 | (p[at + i] & 0x3F);
    }
    at += 1 + extra;
    quint32 samples = 0;
    if (sizeCode == 1) samples = 192;
    else if (sizeCode <= 5) samples = 576u << (sizeCode - 2);
    else if (sizeCode >= 8) samples = 256u << (sizeCode - 8);
    const int sizeBytes = sizeCode == 6 ? 1 : sizeCode == 7 ? 2 : 0;
    const int rateBytes = rateCode == 12 ? 1 : rateCode == 13 || rateCode == 14 ? 2 : 0;
    if (at + sizeBytes + rateBytes >= available) return {};
    if (sizeBytes == 1) samples = p[at] + 1u;
    if (sizeBytes == 2) samples = (quint32(p[at]) << 8 | p[at + 1]) + 1u;
    at += sizeBytes + rateBytes;
    if (FlacCrc8(p, at) != p[at]) return {};
    const bool numberedBySample = p[1] & 0x01;
    if (!numberedBySample && (extra > 5 || info.blockSize == 0)) return {};
    return FlacFrame{numberedBySample ? number : number * info.blockSize, samples};
}

// The end of the last frame among the frame headers of the file's last 256 KiB: the latest
// one that follows another there (or is the first frame of all), since a chance match in the
// sound's bytes follows none. -1 when none is found.
int FlacLastFrameEndMs(QIODevice& file, qint64 framesFrom, const QByteArray& streamInfo) {
    const auto* si = reinterpret_cast<const u8*>(streamInfo.constData());
    FlacStreamInfo info;
    info.blockSize = quint32(si[2]) << 8 | si[3];
    info.rate = quint32(si[10]) << 12 | quint32(si[11]) << 4 | si[12] >> 4;
    info.channels = ((si[12] >> 1) & 7) + 1;
    info.bits = ((si[12] & 1) << 4 | si[13] >> 4) + 1;
    if (info.rate == 0) return -1;
    const qint64 from = qMax(framesFrom, file.size() - 256 * 1024);
    const QByteArray tail = ReadAt(file, from, file.size() - from);
    const auto* t = reinterpret_cast<const u8*>(tail.constData());
    std::vector<FlacFrame> frames;
    std::unordered_map<quint64, size_t> firstEndingAt;  // a frame's end sample -> the first frame ending there
    for (qsizetype at = 0; at + 1 < tail.size(); ++at) {
        if (t[at] != 0xFF || (t[at + 1] & 0xFE) != 0xF8) continue;
        if (const std::optional<FlacFrame> f = FlacFrameAt(t + at, tail.size() - at, info)) {
            firstEndingAt.try_emplace(f->firstSample + f->samples, frames.size());
            frames.push_back(*f);
        }
    }
    for (size_t i = frames.size(); i-- > 0;) {
        const auto before = firstEndingAt.find(frames[i].firstSample);
        if (frames[i].firstSample != 0 && (before == firstEndingAt.end() || before->second >= i)) continue;
        return ScaledMs(frames[i].firstSample + frames[i].samples, info.rate);
    }
    return -1;
}

// ---- Ogg ----

constexpr int OggHeaderSize = 27;

quint32 OggCrc(const char* data, qsizetype size) {
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 r = i << 24;
            for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    quint32 crc = 0;
    for (qsizetype i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ u8(data[i])) & 0xFF];
    return crc;
}

struct OggPage {
    bool valid = false;
    bool firstOfStream = false;
    qint64 granule = -1;
    quint32 serial = 0;
    qsizetype size = 0;     // header and body
    QByteArray firstData;   // the start of the body (the first packet's start)
};

// The page at `at` in `data`, checked whole against its checksum.
OggPage ParseOggPage(const QByteArray& data, qsizetype at) {
    OggPage page;
    if (at < 0 || at + OggHeaderSize > data.size()) return page;
    const char* h = data.constData() + at;
    if (std::memcmp(h, "OggS", 4) != 0 || h[4] != 0) return page;
    const int segments = u8(h[26]);
    if (at + OggHeaderSize + segments > data.size()) return page;
    qsizetype body = 0;
    for (int i = 0; i < segments; ++i) body += u8(h[OggHeaderSize + i]);
    const qsizetype size = OggHeaderSize + segments + body;
    if (at + size > data.size()) return page;  // cut short: the file ends inside it
    QByteArray copy = data.mid(at, size);
    const quint32 stored = qFromLittleEndian<quint32>(copy.constData() + 22);
    std::memset(copy.data() + 22, 0, 4);
    if (OggCrc(copy.constData(), copy.size()) != stored) return page;
    page.valid = true;
    page.firstOfStream = (u8(h[5]) & 0x02) != 0;
    page.granule = qFromLittleEndian<qint64>(h + 6);
    page.serial = qFromLittleEndian<quint32>(h + 14);
    page.size = size;
    page.firstData = copy.mid(OggHeaderSize + segments, 64);
    return page;
}

// How one logical stream turns a granule position into time.
struct OggStream {
    quint64 rate = 0;        // granule units a second (samples; frames for Theora)
    quint64 preSkip = 0;     // Opus: samples at the start that are not played
    int granuleShift = -1;   // Theora: the granule is (key frame << shift) + frames since
    quint64 frameDenominator = 1;  // Theora: seconds a frame = denominator / rate
};

bool StreamFromFirstPacket(const QByteArray& p, OggStream& s) {
    const char* d = p.constData();
    if (p.size() >= 16 && std::memcmp(d, "\x01vorbis", 7) == 0) {
        s.rate = qFromLittleEndian<quint32>(d + 12);
        return s.rate > 0;
    }
    if (p.size() >= 12 && std::memcmp(d, "OpusHead", 8) == 0) {
        s.rate = 48000;  // Opus granules always count 48 kHz samples
        s.preSkip = qFromLittleEndian<quint16>(d + 10);
        return true;
    }
    if (p.size() >= 13 + 18 && std::memcmp(d, "\x7F" "FLAC", 5) == 0 && std::memcmp(d + 9, "fLaC", 4) == 0) {
        const auto* si = reinterpret_cast<const u8*>(d + 17);
        s.rate = quint64(si[10]) << 12 | quint64(si[11]) << 4 | quint64(si[12]) >> 4;
        return s.rate > 0;
    }
    if (p.size() >= 42 && std::memcmp(d, "\x80theora", 7) == 0) {
        s.rate = Be32(d + 22);             // frame rate numerator
        s.frameDenominator = Be32(d + 26);
        s.granuleShift = ((u8(d[40]) & 0x03) << 3) | (u8(d[41]) >> 5);
        return s.rate > 0 && s.frameDenominator > 0;
    }
    return false;
}

int OggStreamEndMs(const OggStream& s, qint64 granule) {
    if (granule <= 0) return -1;
    quint64 units = quint64(granule);
    if (s.granuleShift >= 0) {
        const quint64 frames = (units >> s.granuleShift) + (units & ((quint64(1) << s.granuleShift) - 1));
        if (frames > std::numeric_limits<quint64>::max() / s.frameDenominator) return -1;
        return ScaledMs(frames * s.frameDenominator, s.rate);
    }
    if (units <= s.preSkip) return -1;
    return ScaledMs(units - s.preSkip, s.rate);
}

// The streams that the first pages of the file begin (all of them come before any data).
std::map<quint32, OggStream> OggStreams(QIODevice& file) {
    std::map<quint32, OggStream> streams;
    // The first pages hold only each stream's first packet: a few hundred bytes.
    const QByteArray head = ReadAt(file, 0, 8 * 1024);
    qsizetype at = 0;
    for (int pages = 0; pages < 32; ++pages) {
        const OggPage page = ParseOggPage(head, at);
        if (!page.valid || !page.firstOfStream) break;
        OggStream s;
        if (StreamFromFirstPacket(page.firstData, s)) streams.emplace(page.serial, s);
        at += page.size;
    }
    return streams;
}
}  // namespace

int ScaledMs(unsigned long long units, unsigned long long perSecond) {
    if (units == 0 || perSecond == 0) return -1;
    const long double ms = static_cast<long double>(units) * 1000.0L / static_cast<long double>(perSecond);
    if (ms > static_cast<long double>(std::numeric_limits<int>::max())) return -1;
    return static_cast<int>(ms);
}

long long Id3v2Size(QIODevice& file) {
    const QByteArray h = ReadAt(file, 0, 10);
    if (h.size() < 10 || !h.startsWith("ID3")) return 0;
    const auto* b = reinterpret_cast<const u8*>(h.constData());
    if ((b[6] | b[7] | b[8] | b[9]) & 0x80) return 0;  // not a tag: its size is syncsafe
    const long long body = (b[6] & 0x7F) << 21 | (b[7] & 0x7F) << 14 | (b[8] & 0x7F) << 7 | (b[9] & 0x7F);
    return 10 + body + ((b[5] & 0x10) ? 10 : 0);  // a footer repeats the header at the end
}

int FlacLengthMs(QIODevice& file) {
    const qint64 start = Id3v2Size(file);
    // "fLaC", then STREAMINFO as the first metadata block (type 0, 34 bytes).
    const QByteArray head = ReadAt(file, start, 8 + 34);
    if (head.size() < 8 + 34 || !head.startsWith("fLaC")) return -1;
    if ((u8(head[4]) & 0x7F) != 0) return -1;
    const int declared = StreamInfoMs(head.mid(8));
    const auto* info = reinterpret_cast<const u8*>(head.constData()) + 8;
    const bool noTotal = (info[13] & 0x0F) == 0 && info[14] == 0 && info[15] == 0 && info[16] == 0 && info[17] == 0;
    if (declared >= 0 || !noTotal) return declared;
    return FlacLastFrameEndMs(file, start + 8 + 34, head.mid(8));
}

int OggLengthMs(QIODevice& file) {
    const std::map<quint32, OggStream> streams = OggStreams(file);
    if (streams.empty()) return -1;
    const qint64 size = file.size();
    // The last pages of each stream lie near the end: look at the last 16 KiB, and further
    // back (up to 1 MiB) when no page there ends a known stream. From the end backwards, the
    // first whole page of a stream is its last.
    for (qint64 span = 16 * 1024; span <= 1024 * 1024; span *= 4) {
        const qint64 from = qMax<qint64>(0, size - span);
        const QByteArray tail = ReadAt(file, from, size - from);
        int longest = -1;
        std::map<quint32, bool> ended;
        for (qsizetype at = tail.lastIndexOf("OggS"); at >= 0 && ended.size() < streams.size();
             at = at > 0 ? tail.lastIndexOf("OggS", at - 1) : -1) {
            const OggPage page = ParseOggPage(tail, at);
            if (!page.valid || page.granule == -1 || ended.count(page.serial)) continue;
            const auto stream = streams.find(page.serial);
            if (stream == streams.end()) continue;
            ended[page.serial] = true;
            longest = qMax(longest, OggStreamEndMs(stream->second, page.granule));
        }
        if (longest > 0) return longest;
        if (from == 0) break;
    }
    return -1;
}

namespace {
// ---- MP4 / QuickTime ----

struct Box {
    qint64 at = 0;      // where the box's contents begin
    qint64 end = 0;     // where the box ends
    QByteArray type;
};

// The box at `at`, whose end cannot lie past `limit`; an empty type when there is none.
Box ReadBox(QIODevice& file, qint64 at, qint64 limit) {
    Box box;
    const QByteArray h = ReadAt(file, at, 16);
    if (h.size() < 8) return box;
    quint64 size = Be32(h.constData());
    qint64 header = 8;
    if (size == 1) {
        if (h.size() < 16) return box;
        size = Be64(h.constData() + 8);
        header = 16;
    } else if (size == 0) {
        size = quint64(limit - at);  // the box runs to the end
    }
    if (size < quint64(header) || size > quint64(limit - at)) return box;
    box.at = at + header;
    box.end = at + qint64(size);
    box.type = h.mid(4, 4);
    return box;
}

// The first box of `type` among the boxes from `from` to `to`.
Box FindBox(QIODevice& file, qint64 from, qint64 to, const char* type) {
    qint64 at = from;
    for (int boxes = 0; boxes < 4096 && at < to; ++boxes) {
        const Box box = ReadBox(file, at, to);
        if (box.type.isEmpty()) break;
        if (box.type == type) return box;
        at = box.end;
    }
    return {};
}

bool LooksLikeMp4(const QByteArray& head) {
    if (head.size() < 8) return false;
    const QByteArray type = head.mid(4, 4);
    for (const char* t : {"ftyp", "moov", "mdat", "wide", "free", "skip", "pnot"})
        if (type == t) return true;
    return false;
}

// ---- Matroska ----

// An EBML variable-length number at `p` (at most `left` bytes): its byte count, 0 when bad.
// For an ID the marker bit stays; for a size it goes, and all ones means "unknown".
int EbmlVint(const u8* p, qint64 left, bool keepMarker, quint64& value, bool& unknown) {
    if (left < 1 || p[0] == 0) return 0;
    int length = 1;
    while (!(p[0] & (0x80 >> (length - 1)))) ++length;
    if (length > 8 || length > left) return 0;
    quint64 v = keepMarker ? p[0] : (p[0] & (0xFF >> length));
    const int valueBits = 0xFF >> length;
    bool ones = (p[0] & valueBits) == valueBits;
    for (int i = 1; i < length; ++i) {
        v = v << 8 | p[i];
        ones = ones && p[i] == 0xFF;
    }
    value = v;
    unknown = !keepMarker && ones;
    return length;
}

struct Element {
    quint64 id = 0;
    qint64 data = 0;        // where its contents begin
    qint64 size = -1;       // -1: unknown (runs to the end of its parent)
    bool ok = false;
};

Element ReadElement(QIODevice& file, qint64 at) {
    Element e;
    const QByteArray h = ReadAt(file, at, 12);
    const auto* p = reinterpret_cast<const u8*>(h.constData());
    bool unknown = false;
    quint64 size = 0;
    const int idLength = EbmlVint(p, h.size(), true, e.id, unknown);
    if (idLength == 0 || idLength > 4) return e;
    const int sizeLength = EbmlVint(p + idLength, h.size() - idLength, false, size, unknown);
    if (sizeLength == 0) return e;
    if (!unknown && size > quint64(std::numeric_limits<qint64>::max() / 2)) return e;
    e.data = at + idLength + sizeLength;
    e.size = unknown ? -1 : qint64(size);
    e.ok = true;
    return e;
}

constexpr quint64 EbmlHeaderId = 0x1A45DFA3, SegmentId = 0x18538067, InfoId = 0x1549A966,
                  TimecodeScaleId = 0x2AD7B1, DurationId = 0x4489;

int MatroskaInfoMs(QIODevice& file, const Element& info) {
    if (info.size < 0 || info.size > 64 * 1024) return -1;
    quint64 scale = 1000000;  // ns a tick, when the file does not say
    double duration = -1;
    const qint64 end = info.data + info.size;
    for (qint64 at = info.data; at < end;) {
        const Element e = ReadElement(file, at);
        if (!e.ok || e.size < 0 || e.data + e.size > end) break;
        const QByteArray v = ReadAt(file, e.data, e.size);
        if (v.size() != e.size) break;
        if (e.id == TimecodeScaleId && e.size >= 1 && e.size <= 8) {
            scale = 0;
            for (char c : v) scale = scale << 8 | u8(c);
        } else if (e.id == DurationId && e.size == 4) {
            duration = qFromBigEndian<float>(v.constData());
        } else if (e.id == DurationId && e.size == 8) {
            duration = qFromBigEndian<double>(v.constData());
        }
        at = e.data + e.size;
    }
    if (!(duration > 0) || !std::isfinite(duration) || scale == 0) return -1;
    const double ms = duration * double(scale) / 1e6;
    if (!(ms < double(std::numeric_limits<int>::max()))) return -1;
    return int(ms);
}
}  // namespace

int Mp4LengthMs(QIODevice& file) {
    const qint64 size = file.size();
    if (!LooksLikeMp4(ReadAt(file, 0, 8))) return -1;
    const Box moov = FindBox(file, 0, size, "moov");
    if (moov.type.isEmpty()) return -1;
    const Box mvhd = FindBox(file, moov.at, moov.end, "mvhd");
    if (mvhd.type.isEmpty()) return -1;
    const QByteArray h = ReadAt(file, mvhd.at, qMin<qint64>(32, mvhd.end - mvhd.at));
    if (h.size() < 20) return -1;
    const char* d = h.constData();
    if (d[0] == 1) {  // 64-bit times
        if (h.size() < 32) return -1;
        return ScaledMs(Be64(d + 24), Be32(d + 20));
    }
    const quint32 duration = Be32(d + 16);
    if (duration == 0xFFFFFFFFu) return -1;  // unknown
    return ScaledMs(duration, Be32(d + 12));
}

namespace {
// Counts the boxes from `from` to `to` and inside those TagLib descends into; false once the
// count passes `left` or the nesting 16.
bool CountMp4Boxes(QIODevice& file, qint64 from, qint64 to, int depth, bool itemList, int& left) {
    if (depth > 16) return false;
    static const char* const containers[] = {"moov", "udta", "mdia", "meta", "ilst", "stbl",
                                             "minf", "moof", "traf", "trak", "stsd"};
    for (qint64 at = from; at < to;) {
        const Box box = ReadBox(file, at, to);
        if (box.type.isEmpty()) return true;  // damaged: TagLib stops there too
        if (--left < 0) return false;
        qint64 inner = box.at;
        bool descend = itemList;  // an item of ilst holds its data boxes
        for (const char* c : containers) descend = descend || box.type == c;
        if (box.type == "meta") inner += 4;  // version and flags
        if (box.type == "stsd") inner += 8;  // version, flags and the entry count
        if (descend && !CountMp4Boxes(file, inner, box.end, depth + 1, box.type == "ilst", left))
            return false;
        at = box.end;
    }
    return true;
}
}  // namespace

bool Mp4BoxesWithin(QIODevice& file, int limit) {
    if (!LooksLikeMp4(ReadAt(file, 0, 8))) return true;
    int left = limit;
    return CountMp4Boxes(file, 0, file.size(), 0, false, left);
}

int MatroskaLengthMs(QIODevice& file) {
    const Element ebml = ReadElement(file, 0);
    if (!ebml.ok || ebml.id != EbmlHeaderId || ebml.size < 0) return -1;
    const Element segment = ReadElement(file, ebml.data + ebml.size);
    if (!segment.ok || segment.id != SegmentId) return -1;
    const qint64 end = segment.size < 0 ? file.size() : qMin(file.size(), segment.data + segment.size);
    // Info comes before the clusters: walk the segment's first children until it.
    qint64 at = segment.data;
    for (int children = 0; children < 256 && at < end; ++children) {
        const Element e = ReadElement(file, at);
        if (!e.ok || e.size < 0) break;
        if (e.id == InfoId) return MatroskaInfoMs(file, e);
        at = e.data + e.size;
    }
    return -1;
}

namespace {
bool IsAdtsHeader(const u8* h) { return h[0] == 0xFF && (h[1] & 0xF6) == 0xF0; }
}  // namespace

int AdtsLengthMs(QIODevice& file) {
    static const quint32 rates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                    22050, 16000, 12000, 11025, 8000, 7350};
    const qint64 size = file.size();
    qint64 at = Id3v2Size(file);
    quint64 samples = 0;
    quint32 rate = 0;
    QByteArray block;
    qint64 blockAt = 0;
    // Frame after frame, each header giving its size; a block of the file at a time.
    for (;;) {
        if (at + 7 > blockAt + block.size()) {
            block = ReadAt(file, at, 1 << 20);
            blockAt = at;
            if (block.size() < 7) break;
        }
        const auto* h = reinterpret_cast<const u8*>(block.constData() + (at - blockAt));
        if (!IsAdtsHeader(h)) break;
        const int index = (h[2] >> 2) & 0x0F;
        if (index >= int(std::size(rates)) || (rate != 0 && rates[index] != rate)) break;
        rate = rates[index];
        const int length = (h[3] & 0x03) << 11 | h[4] << 3 | h[5] >> 5;
        if (length < 7 || at + length > size) break;  // a frame cut short is not counted
        samples += 1024 * quint64((h[6] & 0x03) + 1);
        at += length;
    }
    return ScaledMs(samples, rate);
}

int ContainerLengthMs(QIODevice& file) {
    const QByteArray head = ReadAt(file, 0, 12);
    if (head.startsWith("OggS")) return OggLengthMs(file);
    if (head.startsWith("\x1A\x45\xDF\xA3")) return MatroskaLengthMs(file);
    if (LooksLikeMp4(head)) return Mp4LengthMs(file);
    // FLAC and raw AAC may stand behind an ID3v2 tag.
    const QByteArray data = ReadAt(file, Id3v2Size(file), 4);
    if (data.startsWith("fLaC")) return FlacLengthMs(file);
    if (data.size() >= 2 && IsAdtsHeader(reinterpret_cast<const u8*>(data.constData())))
        return AdtsLengthMs(file);
    return -1;
}
