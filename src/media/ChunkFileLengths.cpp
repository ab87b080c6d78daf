#include "media/ChunkFileLengths.h"

#include "media/ContainerLengths.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace {
struct Chunk {
    QByteArray id;
    qint64 body = 0;   // where its contents begin
    quint32 size = 0;  // as declared: it may run past the end of the file
};

// Steps through the chunks that follow a 12-byte file header, calling `visit` on each until it
// answers true; false when the file ends or MaxChunksWalked chunks were passed first.
template <typename Visit>
bool WalkChunks(QIODevice& file, bool bigEndian, Visit visit) {
    const qint64 size = file.size();
    qint64 offset = 12;
    for (int chunks = 0; chunks < MaxChunksWalked && offset + 8 <= size; ++chunks) {
        if (!file.seek(offset)) return false;
        const QByteArray head = file.read(8);
        if (head.size() < 8) return false;
        Chunk chunk;
        chunk.id = head.left(4);
        chunk.body = offset + 8;
        chunk.size = bigEndian ? qFromBigEndian<quint32>(head.constData() + 4)
                               : qFromLittleEndian<quint32>(head.constData() + 4);
        if (visit(chunk)) return true;
        // In 64 bits: a size near 4 GiB would wrap a 32-bit step back to where it stands.
        offset = chunk.body + qint64(chunk.size) + qint64(chunk.size & 1);
    }
    return false;
}

// The sound bytes of a data chunk that declares `declared` with `present` bytes after its
// header. A size past the end (a file still being written) counts what is there, and so does
// a size of 0: the header of a recording interrupted before its size was written.
qint64 WaveDataBytes(quint32 declared, qint64 present) {
    return declared == 0 ? present : qMin<qint64>(declared, present);
}

// An IEEE 754 80-bit extended number (AIFF's sample rate); 0 for one that is no rate.
long double Extended80(const unsigned char* p) {
    const int exponent = ((p[0] & 0x7F) << 8) | p[1];
    const quint64 mantissa = qFromBigEndian<quint64>(p + 2);
    if ((p[0] & 0x80) || mantissa == 0 || exponent == 0x7FFF) return 0;
    return std::ldexp(static_cast<long double>(mantissa), exponent - 16383 - 63);
}
}  // namespace

int WaveLengthMs(QIODevice& file) {
    if (!file.seek(0)) return -1;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return -1;
    quint32 byteRate = 0;
    int ms = -1;
    WalkChunks(file, false, [&](const Chunk& chunk) {
        if (chunk.id == "fmt ") {
            const QByteArray fmt = file.read(12);
            if (fmt.size() < 12) return true;
            byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
            return false;
        }
        if (chunk.id != "data") return false;
        if (byteRate == 0) return true;
        const qint64 data = WaveDataBytes(chunk.size, file.size() - chunk.body);
        ms = data == 0 ? 0 : ScaledMs(quint64(data), byteRate);
        return true;
    });
    return ms;
}

int AiffLengthMs(QIODevice& file) {
    if (!file.seek(0)) return -1;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("FORM") ||
        (head.mid(8, 4) != "AIFF" && head.mid(8, 4) != "AIFC"))
        return -1;
    int ms = -1;
    WalkChunks(file, true, [&](const Chunk& chunk) {
        if (chunk.id != "COMM") return false;
        // Channels (2 bytes), sample frames (4), sample size (2), sample rate (10).
        const QByteArray comm = file.read(18);
        if (comm.size() < 18 || chunk.size < 18) return true;
        const auto* p = reinterpret_cast<const unsigned char*>(comm.constData());
        const quint32 frames = qFromBigEndian<quint32>(p + 2);
        const long double rate = Extended80(p + 8);
        if (frames == 0 || !(rate >= 1)) return true;
        const long double length = static_cast<long double>(frames) * 1000.0L / rate;
        if (length < static_cast<long double>(std::numeric_limits<int>::max())) ms = int(length);
        return true;
    });
    return ms;
}

namespace {
// ASF's GUIDs as the file stores them.
const QByteArray AsfHeaderGuid("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
const QByteArray AsfFilePropertiesGuid("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
constexpr qint64 AsfObjectHeader = 24;  // GUID and 64-bit size
}  // namespace

int AsfLengthMs(QIODevice& file) {
    if (!file.seek(0)) return -1;
    const QByteArray header = file.read(30);  // the object's header, object count, 2 reserved
    if (header.size() < 30 || !header.startsWith(AsfHeaderGuid)) return -1;
    const quint64 headerSize = qFromLittleEndian<quint64>(header.constData() + 16);
    const qint64 end = qint64(qMin<quint64>(headerSize, quint64(file.size())));
    const quint32 objects = qFromLittleEndian<quint32>(header.constData() + 24);
    qint64 at = 30;
    for (quint32 i = 0; i < objects && i < quint32(MaxChunksWalked) && at + AsfObjectHeader <= end; ++i) {
        if (!file.seek(at)) return -1;
        const QByteArray object = file.read(AsfObjectHeader);
        if (object.size() < AsfObjectHeader) return -1;
        const quint64 size = qFromLittleEndian<quint64>(object.constData() + 16);
        if (size < quint64(AsfObjectHeader) || size > quint64(end - at)) return -1;
        if (object.startsWith(AsfFilePropertiesGuid)) {
            // File ID, file size, creation date, packets; then play duration (100 ns units),
            // send duration and preroll (ms).
            const QByteArray p = file.read(64);
            if (p.size() < 64 || size < quint64(AsfObjectHeader + 64)) return -1;
            const quint64 duration = qFromLittleEndian<quint64>(p.constData() + 40);
            const quint64 preroll = qFromLittleEndian<quint64>(p.constData() + 56);
            const long double ms = static_cast<long double>(duration) / 10000.0L -
                                   static_cast<long double>(preroll) + 0.5L;
            if (!(ms >= 1) || ms >= static_cast<long double>(std::numeric_limits<int>::max())) return -1;
            return int(ms);
        }
        at += qint64(size);
    }
    return -1;
}

bool ChunksWithinWalk(QIODevice& file) {
    if (!file.seek(0)) return true;
    const QByteArray head = file.read(30);
    if (head.size() >= 30 && head.startsWith(AsfHeaderGuid))
        return qFromLittleEndian<quint32>(head.constData() + 24) <= quint32(MaxChunksWalked);
    const bool riff = head.startsWith("RIFF"), form = head.startsWith("FORM");
    if (!file.seek(12)) return true;
    if (head.size() < 12 || (!riff && !form)) return true;
    int chunks = 0;
    // The walk ends at the end of the file (true) or at its bound (false).
    qint64 end = 12;
    WalkChunks(file, form, [&](const Chunk& chunk) {
        ++chunks;
        end = chunk.body + qint64(chunk.size) + qint64(chunk.size & 1);
        return false;
    });
    return chunks < MaxChunksWalked || end + 8 > file.size();
}

bool ApeTagItemsWithin(QIODevice& file) {
    // The footer: "APETAGEX", version, tag size, item count, flags and 8 reserved bytes.
    for (const qint64 behind : {0, 128}) {
        const qint64 at = file.size() - behind - 32;
        if (at < 0 || !file.seek(at)) continue;
        const QByteArray footer = file.read(32);
        if (footer.size() == 32 && footer.startsWith("APETAGEX"))
            return qFromLittleEndian<quint32>(footer.constData() + 16) <= quint32(MaxChunksWalked);
    }
    return true;
}
