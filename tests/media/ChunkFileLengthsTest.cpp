// The WAV and AIFF chunk readers on bytes in memory: the chunks that state a length, the walk
// over those before them (sizes that would wrap 32 bits, more chunks than the walk takes) and
// the counts whose length does not fit an int; and which files a tag reader may be handed.
#include "media/ChunkFileLengths.h"
#include "support/ByteFields.h"
#include "media/ContainerLengths.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <optional>

namespace {
// Each chunk is a bare 8-byte header, four bytes of id and a size of 0, so the result is 8 * count
// bytes long and a walk advances only 8 bytes per chunk.
QByteArray Chunks(const char* id, int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += QByteArray(id, 4) + QByteArray(4, 0);
    return out;
}

// Stereo 16-bit PCM at 44,100 Hz, which makes 44,100 * 4 = 176,400 bytes a second. The byte rate
// is a parameter of its own so that a case can set it to 0 or 1 while the other fields stay as
// they are.
QByteArray Fmt(quint32 byteRate) {
    return "fmt " + Le32(16) + QByteArray("\x01\x00\x02\x00", 4) + Le32(44100) + Le32(byteRate) +
           QByteArray("\x04\x00\x10\x00", 4);
}
// The declared size and the bytes that follow are independent, which lets a case describe a file
// cut short. No pad byte is added after an odd length, so an odd chunk has to be the last.
QByteArray Data(quint32 declared, int held) { return "data" + Le32(declared) + QByteArray(held, 0); }
QByteArray Wave(const QByteArray& chunks) { return "RIFF" + Le32(quint32(4 + chunks.size())) + "WAVE" + chunks; }

// COMM: two channels, `frames` sample frames of 16 bits at the 80-bit extended `rate`.
QByteArray Comm(quint32 frames, const QByteArray& rate, quint32 size = 18) {
    // The body written is 2 + 4 + 2 + 10 = 18 bytes, whatever `size` declares. The rate begins at
    // byte 8 of the body.
    return "COMM" + Be32(size) + QByteArray("\x00\x02", 2) + Be32(frames) + QByteArray("\x00\x10", 2) + rate;
}
// An extended float has a sign and exponent biased by 0x3FFF, then a 64-bit mantissa with its
// leading 1 written out. Here the exponent is 0x400E - 0x3FFF = 15, so the top 16 bits of the
// mantissa, 0xAC44, are the whole number 44,100 itself.
const QByteArray Rate44100("\x40\x0E\xAC\x44\x00\x00\x00\x00\x00\x00", 10);
const QByteArray Rate1("\x3F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10);
const QByteArray Rate8000("\x40\x0B\xFA\x00\x00\x00\x00\x00\x00\x00", 10);
QByteArray Aiff(const QByteArray& chunks, const char* kind = "AIFF") {
    return "FORM" + Be32(quint32(4 + chunks.size())) + kind + chunks;
}

QByteArray Le64(quint64 v) {
    QByteArray b(8, 0);
    qToLittleEndian(v, b.data());
    return b;
}
const QByteArray AsfHeaderGuid("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
// An ASF size includes the object's own header of 16 + 8 = 24 bytes, unlike the chunk sizes above,
// which count the body alone.
QByteArray AsfObject(const QByteArray& guid, const QByteArray& body) {
    return guid + Le64(quint64(24 + body.size())) + body;
}
// The File Properties object: a play duration in 100 ns units and a preroll in ms.
QByteArray FileProperties(quint64 duration, quint64 preroll) {
    const QByteArray guid("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
    // Counted from the start of the object, the duration lies at 24 + 40 = 64 and the preroll at
    // 80. The case that keeps only 60 bytes therefore loses both.
    return AsfObject(guid, QByteArray(40, 0) + Le64(duration) + Le64(0) + Le64(preroll) + QByteArray(20, 0));
}
QByteArray Unknown(int bytes = 0) { return AsfObject(QByteArray(16, '\x11'), QByteArray(bytes, 0)); }
// The header object declaring `count` objects (by default those it holds), then a data object.
QByteArray Asf(const QList<QByteArray>& objects, std::optional<quint32> count = std::nullopt) {
    QByteArray inside;
    for (const QByteArray& o : objects) inside += o;
    // The 30 bytes are the 24-byte object header, the 4-byte count and 2 more bytes. The trailing
    // Unknown(64) lies outside this size, so it is not one of the header's objects.
    return AsfHeaderGuid + Le64(quint64(30 + inside.size())) + Le32(count.value_or(quint32(objects.size()))) +
           QByteArray("\x01\x02", 2) + inside + Unknown(64);
}

// A buffer that counts the bytes read from it.
class CountingBuffer : public QBuffer {
public:
    explicit CountingBuffer(QByteArray* bytes) : QBuffer(bytes) { open(QIODevice::ReadOnly); }
    qint64 bytesRead = 0;

protected:
    // QIODevice::read fetches its bytes through this function, so the total covers what a reader
    // really takes in, while seeking past a chunk adds nothing.
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = QBuffer::readData(data, maxSize);
        // A failed read returns -1, which must not lower the total.
        bytesRead += qMax<qint64>(n, 0);
        return n;
    }
};

// `bytes` is taken by value because QBuffer needs a modifiable array that outlives it. `read`,
// when given, is overwritten and not added to, so one variable can serve several calls.
int Length(int (*reader)(QIODevice&), QByteArray bytes, qint64* read = nullptr) {
    CountingBuffer file(&bytes);
    const int ms = reader(file);
    if (read) *read = file.bytesRead;
    return ms;
}
}  // namespace

TEST(ChunkFileLengths, WaveLengthFromFmtAndData) {
    const QByteArray second = Data(176400, 176400);
    // 0xFFFFFFF8 plus the 8-byte header is exactly 2^32, which wraps to 0 in 32 bits: a walk with
    // such arithmetic would stay on this chunk.
    const QByteArray lying = "LIST" + Le32(0xFFFFFFF8u) + QByteArray(8, 0);
    const struct {
        const char* what;
        QByteArray bytes;
        // -1 means that no length could be told; 0 is a real answer, given for a data chunk that
        // is present but empty.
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
    // The length is data bytes * 1000 / byte rate, using the bytes present when fewer than
    // declared: 88,200 of 705,600 bytes at 176,400 a second give 500 ms. At 1 byte a second,
    // 2,147,483 bytes give 2,147,483,000 ms, just below the largest int of 2,147,483,647. The LIST
    // of 5 bytes holds 6, as chunks start at even offsets.
    for (const auto& c : cases) EXPECT_EQ(Length(&WaveLengthMs, c.bytes), c.ms) << c.what;
}

TEST(ChunkFileLengths, AiffLengthFromComm) {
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
    // The length is frames * 1000 / rate, cut to whole milliseconds: 4,294,967,295 frames at 8,000
    // Hz are 536,870,911.875 ms and give 536870911. No frames give -1, where empty WAV data gives
    // 0. A COMM declared as 8 bytes ends just before its rate and is refused, although the rate's
    // bytes follow.
    for (const auto& c : cases) EXPECT_EQ(Length(&AiffLengthMs, c.bytes), c.ms) << c.what;
}

TEST(ChunkFileLengths, AsfLengthFromFileProperties) {
    const QByteArray second = FileProperties(4000ull * 10000, 3000);  // 4 s less 3 s of preroll
    // Exactly as many objects as the walk takes, so the one appended behind them is the first out
    // of reach.
    QList<QByteArray> many(MaxChunksWalked, Unknown());
    const struct {
        const char* what;
        QByteArray bytes;
        int ms;
    } cases[] = {
        {"a second", Asf({second}), 1000},
        {"behind other objects", Asf({Unknown(10), Unknown(), second}), 1000},
        {"rounded as TagLib rounds", Asf({FileProperties(15005, 0)}), 2},
        {"no file properties", Asf({Unknown(10)}), -1},
        {"more preroll than duration", Asf({FileProperties(1000ull * 10000, 3000)}), -1},
        {"a duration past an int of ms", Asf({FileProperties(1ull << 62, 0)}), -1},
        {"an object shorter than its header", Asf({Unknown().left(16) + Le64(8), second}), -1},
        {"an object of 2^64 - 1 bytes", Asf({QByteArray(16, 'x') + Le64(~0ull), second}), -1},
        {"a file properties object cut short", Asf({FileProperties(4000ull * 10000, 3000).left(60)}), -1},
        {"no objects declared", Asf({second}, 0), -1},
        {"behind more objects than the walk takes", Asf(many + QList<QByteArray>{second}), -1},
        {"a WAV", Wave(Fmt(176400) + Data(176400, 176400)), -1},
    };
    // 15,005 units of 100 ns are 1.5005 ms and give 2, so this reader rounds where the AIFF one
    // cuts. An object size below 24 would not even pass its own header, and 2^64 - 1 would wrap an
    // offset it is added to. Declaring 0 objects hides the one that is there: the declared count
    // bounds the walk.
    for (const auto& c : cases) EXPECT_EQ(Length(&AsfLengthMs, c.bytes), c.ms) << c.what;
}

TEST(ChunkFileLengths, MillionsOfChunksCostNoMoreThanTheWalk) {
    // A million empty chunks in front of the one that tells: read, never more than the walk's
    // chunk headers, whatever the file holds.
    const QByteArray many = Chunks("JUNK", 1000000);
    // 12 bytes for the file's header (id, size, kind) and 8 for the header of each chunk walked;
    // chunk bodies are not included.
    constexpr qint64 Walk = 12 + 8 * qint64(MaxChunksWalked);
    qint64 read = 0;
    EXPECT_EQ(Length(&WaveLengthMs, Wave(Fmt(176400) + many + Data(176400, 176400)), &read), -1);
    // The WAV begins with fmt, whose 16-byte body must be read for the byte rate, and the 20 bytes
    // leave room for it. The AIFF below needs no such room, as its COMM lies beyond the walk.
    EXPECT_LE(read, Walk + 20);
    EXPECT_EQ(Length(&AiffLengthMs, Aiff(many + Comm(44100, Rate44100)), &read), -1);
    EXPECT_LE(read, Walk);
}

TEST(ChunkFileLengths, TagReadersAreHandedOnlyFilesOfAFewChunksOrBoxes) {
    const QByteArray comm = Comm(44100, Rate44100);
    // A box size includes its own 8 bytes of size and type, so an empty box declares 8 and not 0.
    const auto box = [](const char* type, const QByteArray& inside = {}) {
        return Be32(quint32(8 + inside.size())) + type + inside;
    };
    const auto boxes = [&](int count) {
        QByteArray out;
        for (int i = 0; i < count; ++i) out += box("free");
        return out;
    };
    const QByteArray ftyp = box("ftyp", "M4A " + Be32(0));
    // An item of ilst holds data boxes; meta has four bytes of version and flags first.
    const auto ilst = [&](int items, int dataPerItem) {
        QByteArray list;
        for (int i = 0; i < items; ++i) {
            QByteArray data;
            for (int d = 0; d < dataPerItem; ++d) data += box("data", Be32(1) + Be32(0) + "x");
            list += box("\xA9nam", data);
        }
        // The data boxes lie six levels down (moov, udta, meta, ilst, item, data), so a count that
        // stopped at the outer boxes would miss a million of them.
        return box("moov", box("udta", box("meta", Be32(0) + box("ilst", list))));
    };
    // An APE tag of `items` items at the end, before `behind` (an ID3v1 tag).
    const auto ape = [](int items, const QByteArray& behind = {}) {
        QByteArray tag;
        for (int i = 0; i < items; ++i) tag += Le32(1) + Le32(0) + "Ab" + '\0' + "x";
        // The footer is 32 bytes long, and the size it states covers the items and the footer: 20
        // items of 12 bytes give 240 + 32 = 272.
        return tag + "APETAGEX" + Le32(2000) + Le32(quint32(tag.size() + 32)) + Le32(quint32(items)) +
               Le32(0) + QByteArray(8, 0) + behind;
    };
    // An ID3v1 tag is 3 + 125 = 128 bytes at the very end, so the APE footer before it has to be
    // looked for that much earlier.
    const QByteArray id3v1 = "TAG" + QByteArray(125, ' ');
    QByteArray nested = box("free");
    // The result holds only 21 boxes, far below the limit of 4096, so it is the depth that gets it
    // refused.
    for (int depth = 0; depth < 20; ++depth) nested = box("moov", nested);
    const struct {
        const char* what;
        QByteArray bytes;
        bool handed;
    } cases[] = {
        {"a WAV", Wave(Fmt(176400) + Data(176400, 16)), true},
        {"a WAV of the walk's chunks", Wave(Chunks("JUNK", MaxChunksWalked)), true},
        {"a WAV of one chunk more", Wave(Chunks("JUNK", MaxChunksWalked + 1)), false},
        {"an AIFF of a million chunks", Aiff(comm + Chunks("JUNK", 1000000)), false},
        {"an AIFF whose last chunk claims 4 GiB", Aiff(comm + "JUNK" + Be32(0xFFFFFFF8u)), true},
        {"an M4A", ftyp + ilst(20, 1) + box("mdat", QByteArray(64, 0)), true},
        {"an M4A of 4096 boxes", ftyp + boxes(4095), true},
        {"an M4A of a million free boxes", ftyp + boxes(1000000), false},
        {"a moov of a million children", ftyp + box("moov", boxes(1000000)), false},
        {"an item of a million data boxes", ftyp + ilst(1, 1000000), false},
        {"boxes nested 20 deep", ftyp + nested, false},
        {"an ASF", Asf({Unknown(), FileProperties(4000ull * 10000, 3000)}), true},
        {"an ASF declaring a million objects", Asf({Unknown()}, 1000000), false},
        {"an APE tag of 20 items", "wvpk" + QByteArray(60, 0) + ape(20), true},
        {"an APE tag of a million items", "wvpk" + QByteArray(60, 0) + ape(1000000), false},
        {"an APE tag of a million items before ID3v1", QByteArray(64, 0) + ape(1000000, id3v1), false},
        {"no chunks, boxes or APE tag", QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00", 10), true},
    };
    for (const auto& c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        // A file is handed on only if all three checks accept it, so each must also accept files
        // of the other kinds, as the last case shows. The limits are inclusive: ftyp and 4,095
        // free boxes make 4,096 and pass, as does a WAV of exactly MaxChunksWalked chunks. A last
        // chunk claiming more than the file holds is no reason to refuse.
        EXPECT_EQ(ChunksWithinWalk(file) && Mp4BoxesWithin(file, 4096) && ApeTagItemsWithin(file), c.handed)
            << c.what;
    }
}
