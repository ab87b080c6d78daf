// The WAV, AIFF and ASF chunk readers on arbitrary bytes: each returns (no chunk size steps the walk
// back onto itself), answers -1 or a length of 0 or more, and reads no more than the chunk
// headers of its bounded walk and the few fields of a "fmt " or "COMM" among them; the count
// of chunks a tag reader may see reads no more than the walk either, the look for an APE
// tag's footer no more than two footers.
#include "FuzzSupport.h"

#include "media/ChunkFileLengths.h"

#include <QBuffer>

namespace {
// A buffer that counts the bytes it hands out.
class CountingBuffer : public QBuffer {
public:
    using QBuffer::QBuffer;
    qint64 bytesRead = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = QBuffer::readData(data, maxSize);
        if (n > 0) bytesRead += n;
        return n;
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = Fuzz::bytesOf(data, size);
    // The file header, then each chunk of the walk: its header and a few bytes of fields (ASF:
    // 24-byte object headers, and 64 bytes of one object).
    constexpr qint64 MostRead = 30 + (8 + 18) * qint64(MaxChunksWalked) + 64;
    for (auto reader : {&WaveLengthMs, &AiffLengthMs, &AsfLengthMs}) {
        CountingBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        const int ms = reader(file);
        FUZZ_CHECK(ms >= -1, QString::number(ms));
        FUZZ_CHECK(file.bytesRead <= MostRead, QString::number(file.bytesRead));
    }
    CountingBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    ChunksWithinWalk(file);
    FUZZ_CHECK(file.bytesRead <= 30 + 8 * qint64(MaxChunksWalked), QString::number(file.bytesRead));
    // The APE tag's footer is looked for in two places, 32 bytes each.
    CountingBuffer tail(&bytes);
    tail.open(QIODevice::ReadOnly);
    ApeTagItemsWithin(tail);
    FUZZ_CHECK(tail.bytesRead <= 64, QString::number(tail.bytesRead));
    return 0;
}
