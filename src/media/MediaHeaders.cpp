#include "media/MediaHeaders.h"

#include "media/ChunkFileLengths.h"
#include "media/ContainerLengths.h"
#include "platform/FileNames.h"
#include "media/MediaTagReader.h"
#include "media/MidiTempoMap.h"
#include "media/MpegAudioLength.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>
#include <taglib/wavpackfile.h>

namespace {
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
