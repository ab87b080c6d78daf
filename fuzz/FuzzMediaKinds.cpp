// HasMediaExtension, MediaKindOf and IsRiffWave on arbitrary names and first bytes. The input
// is a file name and the file's bytes; the name is tested as it is, then a file of that name
// (made storable: no "/" or NUL) is written to the scratch folder and classified.
#include "FuzzSupport.h"

#include "core/MediaKinds.h"
#include "platform/Error.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>

#include <cstring>

namespace {
// A name the file system takes: no "/" or NUL, not "." or "..", at most 200 UTF-8 bytes.
QString storableName(QString name) {
    name.replace(u'/', u'_').replace(QChar(0), u'_');
    // Shortened by whole characters: half of a surrogate pair names no file that a folder holds.
    while (name.toUtf8().size() > 200) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
    }
    if (name.isEmpty() || name == "." || name == "..") name.prepend(u'n');
    return name;
}

// Whole extensions only, without regard to case.
bool extensionIn(const QString& path, const QStringList& list) {
    const QString ext = UpperExtension(path);
    return !ext.isEmpty() && list.contains(ext, Qt::CaseInsensitive);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const QString name = QString::fromUtf8(in.ConsumeRandomLengthString(300));
    const std::string head = in.ConsumeRemainingBytesAsString();

    const QString ext = UpperExtension(name);
    FUZZ_CHECK(ext.isEmpty() || ext.startsWith(u'.'), ext);
    FUZZ_CHECK(!ext.contains(u'/'), ext);
    FUZZ_CHECK(HasMediaExtension(name) == extensionIn(name, MediaExtensions()), name);

    const QString fileName = storableName(name);
    const QString path = Fuzz::writeScratch(fileName, QByteArray::fromStdString(head));
    FUZZ_CHECK(HasMediaExtension(path) == HasMediaExtension(fileName), path);

    // The first four bytes read as a zero-ended text must be "RIFF".
    const bool riff = head.size() >= 4 && std::memcmp(head.data(), "RIFF", 4) == 0;
    const bool avi = extensionIn(path, {QStringLiteral(".AVI")});
    try {
        FUZZ_CHECK(IsRiffWave(path) == (riff && !avi), path);
        const int kind = MediaKindOf(path);
        if (extensionIn(path, {CdTrackExtension()})) FUZZ_CHECK(kind == MediaKindCdTrack);
        else if ((riff && !avi) || extensionIn(path, MediaFileExtensions()))
            FUZZ_CHECK(kind == MediaKindFile);
        else FUZZ_CHECK(kind == MediaKindNone);
    } catch (const SonabelError& e) {
        Fuzz::fail("a file just written cannot be classified", e.message());
    }
    // A name that is not a file: the CD track kind needs no file, everything else says which.
    const QString gone = path + QStringLiteral(".gone");
    try {
        FUZZ_CHECK(MediaKindOf(gone) == MediaKindCdTrack);
    } catch (const SonabelError& e) {
        FUZZ_CHECK(e.message().startsWith(QStringLiteral("Cannot open file \"")), e.message());
        FUZZ_CHECK(e.message().contains(QDir(Fuzz::scratchDir()).absolutePath()), e.message());
    }
    QFile::remove(path);
    return 0;
}
