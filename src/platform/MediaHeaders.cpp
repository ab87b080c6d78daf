#include "platform/MediaHeaders.h"

#include "platform/MpegAudioLength.h"
#include "platform/RegularFile.h"

#include <QFile>

namespace {
quint32 Le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

// Walks the chunks of a RIFF WAVE file: byte rate from "fmt ", size from "data".
int WaveLengthMs(QFile& file) {
    quint32 byteRate = 0;
    qint64 offset = 12;
    const qint64 size = file.size();
    while (offset + 8 <= size) {
        if (!file.seek(offset)) return -1;
        const QByteArray head = file.read(8);
        if (head.size() < 8) return -1;
        const quint32 chunkSize = Le32(head.constData() + 4);
        if (head.startsWith("fmt ")) {
            const QByteArray fmt = file.read(12);
            if (fmt.size() < 12) return -1;
            byteRate = Le32(fmt.constData() + 8);
        } else if (head.startsWith("data")) {
            if (byteRate == 0) return -1;
            // A data size past the end (a file still being written) counts what is there.
            const qint64 data = qMin<qint64>(chunkSize, size - offset - 8);
            return int(data * 1000 / byteRate);
        }
        offset += 8 + chunkSize + (chunkSize & 1);
    }
    return -1;
}

bool LooksLikeMpegAudio(const QByteArray& head) {
    if (head.startsWith("ID3")) return true;
    return head.size() >= 2 && quint8(head[0]) == 0xFF && (quint8(head[1]) & 0xE0) == 0xE0;
}
}  // namespace

int HeaderLengthMs(const QString& path) {
    QFile file;
    if (!OpenRegularFile(file, path)) return -1;  // a pipe or device has no length to read
    const QByteArray head = file.read(12);
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE")
        return WaveLengthMs(file);
    if (LooksLikeMpegAudio(head)) return MpegAudioLengthMs(file);
    return -1;
}
