#include "media/MediaTagReader.h"

#include "media/ChunkFileLengths.h"
#include "media/ContainerLengths.h"
#include "platform/FileNames.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <taglib/fileref.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/tag.h>

namespace {
QString Text(const TagLib::String& s) { return QString::fromStdString(s.to8Bit(true)).trimmed(); }

// Before it reads a tag, TagLib keeps in memory every chunk of a RIFF or AIFF file, every
// header object of an ASF file, every box of an MP4 file and every item of an APE tag: a file
// of millions of empty ones would take a gigabyte and seconds. Real files have a few dozen;
// such a file is read with no tags instead.
constexpr int MaxMp4Boxes = 4096;

bool TagLibMayRead(const QString& path) {
    QFile file;
    if (!OpenRegularFile(file, path)) return false;
    return ChunksWithinWalk(file) && Mp4BoxesWithin(file, MaxMp4Boxes) && ApeTagItemsWithin(file);
}
}  // namespace

MediaTags ReadMediaTags(const QString& path) {
    MediaTags tags;
    if (!TagLibMayRead(path)) return tags;
    const QByteArray name = FileNames::encode(path);  // a name need not be UTF-8
    const TagLib::FileRef file(name.constData(), false);
    if (file.isNull() || !file.tag()) return tags;
    const TagLib::Tag* tag = file.tag();
    tags.title = Text(tag->title());
    tags.artist = Text(tag->artist());
    tags.album = Text(tag->album());
    tags.trackNumber = int(tag->track());
    return tags;
}

std::optional<GaplessTrim> ReadGaplessTrim(const QString& path) {
    {
        // Only a regular MP4 file (its first box is "ftyp") is handed to the MP4 reader.
        QFile file;
        if (!OpenRegularFile(file, path) || file.read(8).mid(4) != "ftyp") return std::nullopt;
        if (!Mp4BoxesWithin(file, MaxMp4Boxes)) return std::nullopt;
    }
    const QByteArray name = FileNames::encode(path);
    TagLib::MP4::File file(name.constData(), true, TagLib::AudioProperties::Fast);
    if (!file.isValid() || !file.tag() || !file.audioProperties()) return std::nullopt;
    const TagLib::MP4::Item item = file.tag()->item("----:com.apple.iTunes:iTunSMPB");
    if (!item.isValid() || item.toStringList().isEmpty()) return std::nullopt;
    std::optional<GaplessTrim> trim =
        ParseITunSmpb(QString::fromStdString(item.toStringList().front().to8Bit(true)));
    const int rate = file.audioProperties()->sampleRate();
    if (!trim || rate <= 0) return std::nullopt;
    trim->sampleRate = rate;
    return trim;
}
