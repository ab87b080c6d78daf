/*
 * Reads tags and gapless trim data through TagLib, opening the file anew on each call and keeping
 * nothing between calls.
 */
#include "platform/MediaTagReader.h"

#include "platform/FileNames.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <taglib/fileref.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/tag.h>

namespace {
QString Text(const TagLib::String& s) { return QString::fromStdString(s.to8Bit(true)).trimmed(); }
}  // namespace

MediaTags ReadMediaTags(const QString& path) {
    MediaTags tags;
    const QByteArray name = QFile::encodeName(path);
    // False skips the audio properties, which the tags do not need.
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
        // A box starts with a four-byte size, then its type, so "ftyp" is bytes 4 to 7; a shorter
        // file fails the comparison too.
        if (!OpenRegularFile(file, path) || file.read(8).mid(4) != "ftyp") return std::nullopt;
    }
    const QByteArray name = FileNames::encode(path);
    // Audio properties are read here, unlike in ReadMediaTags, because the trim needs the sample
    // rate.
    TagLib::MP4::File file(name.constData(), true, TagLib::AudioProperties::Fast);
    if (!file.isValid() || !file.tag() || !file.audioProperties()) return std::nullopt;
    const TagLib::MP4::Item item = file.tag()->item("----:com.apple.iTunes:iTunSMPB");
    // The emptiness test must come before front(), which needs at least one string.
    if (!item.isValid() || item.toStringList().isEmpty()) return std::nullopt;
    std::optional<GaplessTrim> trim =
        ParseITunSmpb(QString::fromStdString(item.toStringList().front().to8Bit(true)));
    const int rate = file.audioProperties()->sampleRate();
    if (!trim || rate <= 0) return std::nullopt;
    trim->sampleRate = rate;
    return trim;
}
