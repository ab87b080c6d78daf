// The readers of FLAC, Ogg, MP4, Matroska and raw AAC headers on arbitrary bytes: none reads
// past its input, loops without end or overflows; each answers -1 or a length of 0 or more, and
// the dispatch by the first bytes answers as the reader it picks. The count of MP4 boxes a tag
// reader would parse ends however the boxes nest, and refuses an MP4 of any box when none is
// allowed.
#include "FuzzSupport.h"

#include "media/ContainerLengths.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = Fuzz::bytesOf(data, size);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const int readers[] = {FlacLengthMs(file), OggLengthMs(file), Mp4LengthMs(file),
                           MatroskaLengthMs(file), AdtsLengthMs(file)};
    for (int ms : readers) FUZZ_CHECK(ms >= -1, QString::number(ms));
    const int picked = ContainerLengthMs(file);
    bool known = picked == -1;
    for (int ms : readers) known = known || ms == picked;
    FUZZ_CHECK(known, QString::number(picked));
    FUZZ_CHECK(Id3v2Size(file) >= 0);
    // With no box allowed, any MP4 of a box is refused; others pass.
    if (Mp4LengthMs(file) >= 0) FUZZ_CHECK(!Mp4BoxesWithin(file, 0));
    Mp4BoxesWithin(file, 64);
    return 0;
}
