/*
 * Decides which paths are playable and as what kind. One table of extensions and MIME types feeds
 * the lists and the extension tests; MediaKindOf adds a look at the file's first bytes, so it can
 * throw where HasMediaExtension judges by name alone. The last two functions read a track number
 * from a CD track's name and turn a disc identity into hexadecimal.
 */
#include "core/MediaKinds.h"

#include "platform/Error.h"
#include "platform/FileNames.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

// Built at the first call and kept for the life of the process, so the reference stays valid.
// Extensions must be upper-case with their dot, because they are compared exactly with the result
// of UpperExtension.
const std::vector<MediaFileType>& MediaFileTypes() {
    static const std::vector<MediaFileType> types = {
        {".WAV", false, {"audio/x-wav", "audio/wav"}},
        {".MID", false, {"audio/midi", "audio/x-midi"}},
        {".MPG", true, {"video/mpeg"}},
        {".MP3", false, {"audio/mpeg"}},
        {".MP2", false, {"audio/x-mp2", "audio/mp2"}},
        {".AVI", true, {"video/x-msvideo"}},
        {".FLAC", false, {"audio/flac", "audio/x-flac"}},
        {".OGG", false, {"audio/ogg", "audio/x-vorbis+ogg", "audio/x-flac+ogg"}},
        {".OGA", false, {"audio/ogg", "audio/x-vorbis+ogg", "audio/x-flac+ogg"}},
        {".OPUS", false, {"audio/x-opus+ogg"}},
        {".M4A", false, {"audio/mp4", "audio/x-m4a"}},
        {".AAC", false, {"audio/aac", "audio/x-aac"}},
        {".WMA", false, {"audio/x-ms-wma"}},
        {".AIF", false, {"audio/x-aiff"}},
        {".AIFF", false, {"audio/x-aiff"}},
        {".WV", false, {"audio/x-wavpack"}},
        {".WEBM", true, {"video/webm"}},
        {".MKV", true, {"video/x-matroska"}},
        {".MP4", true, {"video/mp4"}},
        {".M4V", true, {"video/mp4", "video/x-m4v"}},
        {".MOV", true, {"video/quicktime"}},
        {".OGV", true, {"video/ogg", "video/x-theora+ogg"}},
        {".WMV", true, {"video/x-ms-wmv"}},
    };
    return types;
}

QStringList MediaFileExtensions() {
    QStringList list;
    for (const MediaFileType& t : MediaFileTypes()) list << t.extension;
    return list;
}

QString CdTrackExtension() { return QStringLiteral(".CDA"); }
QStringList MediaExtensions() { return MediaFileExtensions() << CdTrackExtension(); }

// Formats share types: ".AIFF" adds nothing after ".AIF", and ".M4V" adds only its second type
// after ".MP4".
QStringList MediaMimeTypes() {
    QStringList list;
    for (const MediaFileType& t : MediaFileTypes())
        for (const QString& mime : t.mimeTypes)
            if (!list.contains(mime)) list << mime;
    return list << QStringLiteral("application/x-cda");
}

namespace {
// AVI files are RIFF files too, but they go to the device that decodes by content.
const QString VideoContainerExtension = QStringLiteral(".AVI");

QString NamePart(const QString& path) {
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.mid(slash + 1);
}

bool IsMediaFileExtension(const QString& ext) {
    for (const MediaFileType& t : MediaFileTypes())
        if (t.extension == ext) return true;
    return false;
}
}  // namespace

// The folder is cut off first so that its dots do not count: "/Rock.old/Song.Mp3" gives ".MP3",
// but "/Rock.old/Song" gives an empty text.
QString UpperExtension(const QString& path) {
    const QString name = NamePart(path);
    const int dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

bool HasMediaExtension(const QString& path) {
    const QString ext = UpperExtension(path);
    return ext == CdTrackExtension() || IsMediaFileExtension(ext);
}

// The CD test comes first, so a ".CDA" file is never opened. The content test comes before the
// table, so a RIFF file with an unlisted extension still counts as a file, and a listed file that
// cannot be opened throws instead of passing by its name.
int MediaKindOf(const QString& path) {
    const QString ext = UpperExtension(path);
    if (ext == CdTrackExtension()) return MediaKindCdTrack;
    if (IsRiffWave(path)) return MediaKindFile;
    if (IsMediaFileExtension(ext)) return MediaKindFile;
    return MediaKindNone;
}

bool IsRiffWave(const QString& path) {
    // A named pipe, socket or device is no wave file, and opening one could block for good.
    if (IsSpecialFile(path)) return false;
    QFile file;
    QString why;
    if (!OpenRegularFile(file, path, &why))
        throw SonabelError(QStringLiteral("Cannot open file \"%1\". %2")
                               .arg(FileNames::shown(QFileInfo(path).absoluteFilePath()), why));
    const QByteArray head = file.read(5);
    file.close();
    // Tested after the open, so an ".AVI" that cannot be opened still throws.
    if (UpperExtension(path) == VideoContainerExtension) return false;
    // The first four bytes as a zero-ended text: a zero byte ends it early.
    QByteArray text = head.left(4);
    const int zero = text.indexOf('\0');
    if (zero >= 0) text.truncate(zero);
    // A file shorter than four bytes leaves a shorter text, which cannot match.
    return text == "RIFF";
}

int CdTrackNumber(const QString& fileName) {
    // A name of five characters or fewer gives an empty text here, which fails the conversion and
    // throws.
    const QString digits = NamePart(fileName).mid(5, 2);
    bool ok = false;
    const int track = digits.toInt(&ok, 10);
    if (!ok) throw SonabelError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
    return track;
}

QString CdDiscId(const QString& identityText) {
    // The identity is an unsigned 32-bit sum written in decimal.
    bool ok = false;
    // "300" gives "12C"; a negative number or one above 4294967295 fails the conversion and gives
    // "0", like text that is no number.
    const uint id = identityText.toUInt(&ok, 10);
    return QString::number(ok ? id : 0u, 16).toUpper();
}
