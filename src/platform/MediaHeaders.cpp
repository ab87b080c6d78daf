#include "platform/MediaHeaders.h"

#include "platform/ChunkFileLengths.h"
#include "platform/ContainerLengths.h"
#include "platform/FileNames.h"
#include "platform/MediaTagReader.h"
#include "platform/MidiTempoMap.h"
#include "platform/MpegAudioLength.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>
#include <taglib/wavpackfile.h>

namespace {
// ---- FLAC of an unknown total ----
// STREAMINFO may give 0 total samples, "unknown" (streaming encoders, some rippers): the
// length is then where the last frame ends, by the sample number its header codes.

struct FlacStreamInfo {
    quint32 blockSize = 0;  // the largest block: the samples of each frame numbered by frames
    quint32 rate = 0;
    int channels = 0, bits = 0;
};

struct FlacFrame {
    qint64 at = 0;  // where its header starts in the bytes looked at
    quint64 firstSample = 0;
    quint32 samples = 0;
};

quint8 FlacCrc8(const uchar* p, qsizetype n) {
    quint8 crc = 0;
    for (qsizetype i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b) crc = quint8((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

// The frame whose header starts at p[0], its fields agreeing with STREAMINFO and its CRC-8
// right; nothing for other bytes.
std::optional<FlacFrame> FlacFrameAt(const uchar* p, qsizetype available, const FlacStreamInfo& info) {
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
    if (number >= 0x80) {
        if (number == 0xFE) extra = 6, number = 0;
        else {
            while (number & (0x40 >> extra)) ++extra;
            if (extra == 0 || extra > 5) return {};
            number &= 0x3F >> extra;
        }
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
    return FlacFrame{0, numberedBySample ? number : number * info.blockSize, samples};
}

// The length of a FLAC file (behind an ID3v2 tag or not) whose STREAMINFO gives no total:
// the end of its last frame, among the frame headers of the file's last 256 KiB the latest
// one that follows another (or the first frame of all): a chance match in the sound's bytes
// follows none. -1 when the total is given (ContainerLengths read it) or nothing is found.
int FlacLengthOfUnknownTotalMs(QFile& file) {
    const qint64 start = Id3v2Size(file);
    if (!file.seek(start)) return -1;
    const QByteArray head = file.read(8 + 34);
    if (head.size() < 8 + 34 || !head.startsWith("fLaC") || (quint8(head[4]) & 0x7F) != 0) return -1;
    const auto* si = reinterpret_cast<const uchar*>(head.constData()) + 8;
    const quint64 total = quint64(si[13] & 0x0F) << 32 | quint64(si[14]) << 24 | quint64(si[15]) << 16 |
                          quint64(si[16]) << 8 | si[17];
    FlacStreamInfo info;
    info.blockSize = quint32(si[2]) << 8 | si[3];
    info.rate = quint32(si[10]) << 12 | quint32(si[11]) << 4 | si[12] >> 4;
    info.channels = ((si[12] >> 1) & 7) + 1;
    info.bits = ((si[12] & 1) << 4 | si[13] >> 4) + 1;
    if (total != 0 || info.rate == 0) return -1;
    const qint64 from = qMax(start + 8 + 34, file.size() - 256 * 1024);
    if (!file.seek(from)) return -1;
    const QByteArray tail = file.read(file.size() - from);
    const auto* t = reinterpret_cast<const uchar*>(tail.constData());
    std::vector<FlacFrame> frames;
    for (qsizetype at = 0; at + 1 < tail.size(); ++at) {
        if (t[at] != 0xFF || (t[at + 1] & 0xFE) != 0xF8) continue;
        if (std::optional<FlacFrame> f = FlacFrameAt(t + at, tail.size() - at, info)) {
            f->at = at;
            frames.push_back(*f);
        }
    }
    for (auto last = frames.rbegin(); last != frames.rend(); ++last) {
        const bool follows = last->firstSample == 0 ||
                             std::any_of(std::next(last), frames.rend(), [&](const FlacFrame& before) {
                                 return before.firstSample + before.samples == last->firstSample;
                             });
        if (!follows) continue;
        const long double ms = (last->firstSample + last->samples) * 1000.0L / info.rate;
        return ms > INT_MAX ? -1 : int(ms);
    }
    return -1;
}

// An MPEG audio frame's sync (11 bits) with a layer other than the reserved 0: raw AAC (ADTS)
// frames begin with that layer instead.
bool LooksLikeMpegAudioFrame(const QByteArray& head) {
    return head.size() >= 2 && quint8(head[0]) == 0xFF && (quint8(head[1]) & 0xE0) == 0xE0 &&
           (quint8(head[1]) & 0x06) != 0;
}

bool LooksLikeAdts(const QByteArray& head) {
    return head.size() >= 2 && quint8(head[0]) == 0xFF && (quint8(head[1]) & 0xF6) == 0xF0;
}

// MPEG audio, also behind an ID3v2 tag (TagLib finds the first frame after its padding), but
// not FLAC or raw AAC behind one.
bool LooksLikeMpegAudio(const QByteArray& head, const QByteArray& afterId3) {
    if (head.startsWith("ID3")) return !afterId3.startsWith("fLaC") && !LooksLikeAdts(afterId3);
    return LooksLikeMpegAudioFrame(head);
}

int TagLibLengthMs(const TagLib::File& file) {
    if (!file.isValid()) return -1;
    const TagLib::AudioProperties* props = file.audioProperties();
    if (!props || props->lengthInMilliseconds() <= 0) return -1;
    return props->lengthInMilliseconds();
}

enum class TagLibKind { None, Mpeg, WavPack };

TagLibKind TagLibKindOf(const QByteArray& head, const QByteArray& afterId3) {
    if (head.startsWith("wvpk")) return TagLibKind::WavPack;
    if (LooksLikeMpegAudio(head, afterId3)) return TagLibKind::Mpeg;
    return TagLibKind::None;
}

int TagLibLengthMs(TagLibKind kind, const QString& path) {
    const QByteArray name = FileNames::encode(path);  // a name need not be UTF-8
    const auto style = TagLib::AudioProperties::Average;
    switch (kind) {
    case TagLibKind::Mpeg: return TagLibLengthMs(TagLib::MPEG::File(name.constData(), true, style));
    case TagLibKind::WavPack: return TagLibLengthMs(TagLib::WavPack::File(name.constData(), true, style));
    case TagLibKind::None: break;
    }
    return -1;
}
}  // namespace

int HeaderLengthMs(const QString& path) {
    QFile file;
    if (!OpenRegularFile(file, path)) return -1;  // a pipe or device has no length to read
    const QByteArray head = file.read(12);
    // An AAC file in MP4 declares the recording's own samples, without the encoder's delay and
    // padding, in its iTunSMPB item: that is its length for every reader that asks.
    if (head.mid(4, 4) == "ftyp")
        if (const std::optional<GaplessTrim> trim = ReadGaplessTrim(path); trim && trim->lengthMs() >= 0)
            return trim->lengthMs();
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE")
        return WaveLengthMs(file);
    if (head.startsWith("MThd")) return MidiLengthMs(file);
    // AIFF from its COMM chunk and ASF from its header: TagLib's lists of chunks and objects
    // grow with the file's count of them.
    if (head.size() >= 12 && head.startsWith("FORM")) return AiffLengthMs(file);
    if (head.startsWith(QByteArray("\x30\x26\xB2\x75", 4))) return AsfLengthMs(file);
    const int container = ContainerLengthMs(file);
    if (container >= 0) return container;
    const int flac = FlacLengthOfUnknownTotalMs(file);
    if (flac >= 0) return flac;
    // What follows an ID3v2 tag tells MPEG audio from FLAC or raw AAC behind one.
    const qint64 id3 = Id3v2Size(file);
    QByteArray afterId3 = head;
    if (id3 > 0 && file.seek(id3)) afterId3 = file.read(4);
    const TagLibKind kind = TagLibKindOf(head, afterId3);
    // MPEG audio from its own frame headers (MpegAudioLength): TagLib estimates a VBR file
    // without a Xing header from its first frame, and scans a file of zeros to its end.
    if (kind == TagLibKind::Mpeg) return MpegAudioLengthMs(file);
    // TagLib reads a WavPack file's APE tag with its length: not one of millions of items.
    if (kind == TagLibKind::WavPack && !ApeTagItemsWithin(file)) return -1;
    file.close();
    return TagLibLengthMs(kind, path);
}
