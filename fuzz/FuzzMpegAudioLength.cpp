// The MPEG audio length and the ID3v2 tag bounds on arbitrary bytes: none reads past its input,
// loops without end or overflows (a Xing frame count of any size included); the length is -1
// or 0 or more, the tags' size -1 or within the file and the limit, and the problem text is
// given exactly when that size is -1.
#include "FuzzSupport.h"

#include "media/MpegAudioLength.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = Fuzz::bytesOf(data, size);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const int ms = MpegAudioLengthMs(file);
    FUZZ_CHECK(ms >= -1, QString::number(ms));
    const qint64 tags = Id3v2TagsBytes(file);
    FUZZ_CHECK(tags >= -1 && tags <= qMin<qint64>(bytes.size(), MaxId3v2TagBytes), QString::number(tags));
    FUZZ_CHECK(Id3v2TagProblem(file).isEmpty() == (tags >= 0));
    return 0;
}
