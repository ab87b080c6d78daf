// The WAV and AIFF chunk readers on bytes in memory: the chunks that state a length, the walk
// over those before them (sizes that would wrap 32 bits, more chunks than the walk takes) and
// the counts whose length does not fit an int.
#include "platform/ChunkFileLengths.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {
QByteArray Le32(quint32 v) {
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}
// AIFF stores its numbers high byte first, WAV low byte first, hence the two helpers.
QByteArray Be32(quint32 v) {
    QByteArray b(4, 0);
    qToBigEndian(v, b.data());
    return b;
}
// Each chunk is a bare 8-byte header. A size of zero reads the same in either byte order, so these
// serve both formats.
QByteArray Chunks(const char* id, int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += QByteArray(id, 4) + QByteArray(4, 0);
    return out;
}

QByteArray Fmt(quint32 byteRate) {
    // A 16-byte PCM body: format 1, two channels, 44100 Hz, the byte rate, 4 bytes a frame, 16
    // bits. Only the byte rate varies, as the expected lengths are data bytes divided by it.
    return "fmt " + Le32(16) + QByteArray("\x01\x00\x02\x00", 4) + Le32(44100) + Le32(byteRate) +
           QByteArray("\x04\x00\x10\x00", 4);
}
// The declared size and the bytes held are set apart, so a chunk can claim more than the file has.
QByteArray Data(quint32 declared, int held) { return "data" + Le32(declared) + QByteArray(held, 0); }
QByteArray Wave(const QByteArray& chunks) { return "RIFF" + Le32(quint32(4 + chunks.size())) + "WAVE" + chunks; }

// COMM: two channels, `frames` sample frames of 16 bits at the 80-bit extended `rate`.
QByteArray Comm(quint32 frames, const QByteArray& rate, quint32 size = 18) {
    // The body is 2 + 4 + 2 + 10 = 18 bytes; another size makes the header disagree with it or
    // leaves room for more fields.
    return "COMM" + Be32(size) + QByteArray("\x00\x02", 2) + Be32(frames) + QByteArray("\x00\x10", 2) + rate;
}
// Sign and exponent take two bytes, with a bias of 16383, then comes the mantissa with its leading
// 1 stored. 0x400E means 2^15, so the top 16 mantissa bits, 0xAC44, read directly as 44100. The
// length of 10 is given because the literal holds NUL bytes.
const QByteArray Rate44100("\x40\x0E\xAC\x44\x00\x00\x00\x00\x00\x00", 10);
const QByteArray Rate1("\x3F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10);
const QByteArray Rate8000("\x40\x0B\xFA\x00\x00\x00\x00\x00\x00\x00", 10);
QByteArray Aiff(const QByteArray& chunks, const char* kind = "AIFF") {
    return "FORM" + Be32(quint32(4 + chunks.size())) + kind + chunks;
}

// A buffer that counts the bytes read from it.
class CountingBuffer : public QBuffer {
public:
    explicit CountingBuffer(QByteArray* bytes) : QBuffer(bytes) { open(QIODevice::ReadOnly); }
    qint64 bytesRead = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = QBuffer::readData(data, maxSize);
        // A failed read returns -1, which must not lower the count.
        bytesRead += qMax<qint64>(n, 0);
        return n;
    }
};

// Runs either reader on its own copy of the bytes, since QBuffer needs an array it can point to.
// The number of bytes read is handed back only when asked for.
int Length(int (*reader)(QIODevice&), QByteArray bytes, qint64* read = nullptr) {
    CountingBuffer file(&bytes);
    const int ms = reader(file);
    if (read) *read = file.bytesRead;
    return ms;
}
}  // namespace

TEST(ChunkFileLengths, WaveLengthFromFmtAndData) {
    const QByteArray second = Data(176400, 176400);
    // With its 8-byte header this size adds up to 2^32, so a 32-bit position would wrap round to
    // this same chunk.
    const QByteArray lying = "LIST" + Le32(0xFFFFFFF8u) + QByteArray(8, 0);
    // -1 means no length could be told, while empty data is a valid 0 ms. Data cut short counts
    // the bytes present: 88200 / 176400 gives 500 ms although 705600 are declared. The LIST of 5
    // bytes holds 6 because chunks are padded to an even size. At 1 byte a second, 2147483 bytes
    // give 2147483000 ms, just under the int limit of 2147483647.
    const struct {
        const char* what;
        QByteArray bytes;
        int ms;
    } cases[] = {
        {"a second", Wave(Fmt(176400) + second), 1000},
        {"a list before", Wave("LIST" + Le32(5) + QByteArray("INFO\0\0", 6) + Fmt(176400) + second), 1000},
        {"data cut short: what is there", Wave(Fmt(176400) + Data(176400 * 4, 88200)), 500},
        {"no data", Wave(Fmt(176400)), -1},
        {"empty data", Wave(Fmt(176400) + Data(0, 0)), 0},
        {"data before fmt", Wave(second + Fmt(176400)), -1},
        {"no byte rate", Wave(Fmt(0) + second), -1},
        {"a chunk of 0xFFFFFFF8 bytes", Wave(Fmt(176400) + lying), -1},
        {"data past a chunk of 0xFFFFFFF8", Wave(Fmt(176400) + lying + second), -1},
        {"3,000,000,000 ms: past an int", Wave(Fmt(1) + Data(3000000, 3000000)), -1},
        {"2,147,483,000 ms: an int", Wave(Fmt(1) + Data(2147483, 2147483)), 2147483000},
        {"data behind 4000 empty chunks", Wave(Fmt(176400) + Chunks("JUNK", 4000) + second), 1000},
        {"data behind more than the walk takes", Wave(Fmt(176400) + Chunks("JUNK", MaxChunksWalked) + second), -1},
        {"RIFF of another kind", "RIFF" + Le32(40) + "AVI " + Fmt(176400) + second, -1},
        {"an AIFF", Aiff(Comm(44100, Rate44100)), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Length(&WaveLengthMs, c.bytes), c.ms) << c.what;
}

TEST(ChunkFileLengths, AiffLengthFromComm) {
    // Length is frames divided by rate, so 4000 frames at 8 kHz give 500 ms. The largest frame
    // count at 8 kHz comes to 536870911.875 ms and is cut to a whole number; at 1 Hz it no longer
    // fits an int. Unlike empty WAV data, a COMM with no frames gives -1. The negative rate is
    // made by setting the top bit of the first byte, 0x40 to 0xC0.
    const struct {
        const char* what;
        QByteArray bytes;
        int ms;
    } cases[] = {
        {"a second", Aiff(Comm(44100, Rate44100) + "SSND" + Be32(8) + QByteArray(8, 0)), 1000},
        {"AIFF-C, 8 kHz", Aiff("FVER" + Be32(4) + Be32(0xA2805140u) + Comm(4000, Rate8000, 24) + "NONE\0\0", "AIFC"), 500},
        {"sound before COMM", Aiff("SSND" + Be32(9) + QByteArray(10, 0) + Comm(22050, Rate44100)), 500},
        {"no COMM", Aiff("SSND" + Be32(8) + QByteArray(8, 0)), -1},
        {"no frames", Aiff(Comm(0, Rate44100)), -1},
        {"a rate of 0", Aiff(Comm(44100, QByteArray(10, 0))), -1},
        {"a negative rate", Aiff(Comm(44100, "\xC0" + Rate44100.mid(1))), -1},
        {"an infinite rate", Aiff(Comm(44100, QByteArray("\x7F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10))), -1},
        {"a COMM cut short", Aiff(Comm(44100, Rate44100, 18).left(8 + 10)), -1},
        {"a COMM declared short", Aiff(Comm(44100, Rate44100, 8)), -1},
        {"4,294,967,295 frames at 8 kHz", Aiff(Comm(0xFFFFFFFFu, Rate8000)), 536870911},
        {"4,294,967,295 frames at 1 Hz: past an int", Aiff(Comm(0xFFFFFFFFu, Rate1)), -1},
        {"a chunk of 0xFFFFFFF8 before COMM", Aiff("JUNK" + Be32(0xFFFFFFF8u) + QByteArray(8, 0) + Comm(44100, Rate44100)), -1},
        {"COMM behind 4000 empty chunks", Aiff(Chunks("JUNK", 4000) + Comm(44100, Rate44100)), 1000},
        {"COMM behind more than the walk takes", Aiff(Chunks("JUNK", MaxChunksWalked) + Comm(44100, Rate44100)), -1},
        {"FORM of another kind", "FORM" + Be32(30) + "8SVX" + Comm(44100, Rate44100), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Length(&AiffLengthMs, c.bytes), c.ms) << c.what;
}

TEST(ChunkFileLengths, MillionsOfChunksCostNoMoreThanTheWalk) {
    // A million empty chunks in front of the one that tells: read, never more than the walk's
    // chunk headers, whatever the file holds.
    const QByteArray many = Chunks("JUNK", 1000000);
    // The bound is the 12-byte file header plus 8 bytes for each chunk header the walk may take.
    constexpr qint64 Walk = 12 + 8 * qint64(MaxChunksWalked);
    qint64 read = 0;
    EXPECT_EQ(Length(&WaveLengthMs, Wave(Fmt(176400) + many + Data(176400, 176400)), &read), -1);
    // The WAV walk also passes a fmt chunk whose 16-byte body it may read, so it is allowed 20
    // bytes more.
    EXPECT_LE(read, Walk + 20);
    EXPECT_EQ(Length(&AiffLengthMs, Aiff(many + Comm(44100, Rate44100)), &read), -1);
    // Here the walk gives up before reaching COMM, so no chunk body is allowed for.
    EXPECT_LE(read, Walk);
}
