#include "platform/MediaTagReader.h"

#include <QFile>

#include <taglib/fileref.h>
#include <taglib/tag.h>

namespace {
QString Text(const TagLib::String& s) { return QString::fromStdString(s.to8Bit(true)).trimmed(); }
}  // namespace

MediaTags ReadMediaTags(const QString& path) {
    MediaTags tags;
    const QByteArray name = QFile::encodeName(path);
    const TagLib::FileRef file(name.constData(), false);
    if (file.isNull() || !file.tag()) return tags;
    const TagLib::Tag* tag = file.tag();
    tags.title = Text(tag->title());
    tags.artist = Text(tag->artist());
    tags.album = Text(tag->album());
    tags.trackNumber = int(tag->track());
    return tags;
}
