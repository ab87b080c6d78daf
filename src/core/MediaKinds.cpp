#include "core/MediaKinds.h"

#include "platform/Error.h"

#include <QFile>
#include <QFileInfo>

QString MediaFileExtensions() { return QStringLiteral(".WAV.MID.MPG.MP3.MP2.AVI"); }
QString CdTrackExtension() { return QStringLiteral(".CDA"); }
QString MediaExtensions() { return MediaFileExtensions() + CdTrackExtension(); }

namespace {
// AVI files are RIFF files too, but they go to the device that decodes by content.
const QString VideoContainerExtension = QStringLiteral(".AVI");

bool OccursIn(const QString& ext, const QString& list) {
    return !ext.isEmpty() && list.contains(ext);
}

QString NamePart(const QString& path) {
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.mid(slash + 1);
}
}  // namespace

QString UpperExtension(const QString& path) {
    const QString name = NamePart(path);
    const int dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

bool HasMediaExtension(const QString& path) {
    return OccursIn(UpperExtension(path), MediaExtensions());
}

int MediaKindOf(const QString& path) {
    const QString ext = UpperExtension(path);
    if (OccursIn(ext, CdTrackExtension())) return MediaKindCdTrack;
    if (IsRiffWave(path)) return MediaKindFile;
    if (OccursIn(ext, MediaFileExtensions())) return MediaKindFile;
    return MediaKindNone;
}

bool IsRiffWave(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SonabelError(QStringLiteral("Cannot open file \"%1\". %2")
                               .arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
    const QByteArray head = file.read(5);
    file.close();
    if (OccursIn(UpperExtension(path), VideoContainerExtension)) return false;
    // The first four bytes as a zero-ended text: a zero byte ends it early.
    QByteArray text = head.left(4);
    const int zero = text.indexOf('\0');
    if (zero >= 0) text.truncate(zero);
    return text == "RIFF";
}

int CdTrackNumber(const QString& fileName) {
    const QString digits = NamePart(fileName).mid(5, 2);
    bool ok = false;
    const int track = digits.toInt(&ok, 10);
    if (!ok) throw SonabelError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
    return track;
}

QString CdDiscId(const QString& identityText) {
    // The identity is an unsigned 32-bit sum written in decimal.
    bool ok = false;
    const uint id = identityText.toUInt(&ok, 10);
    return QString::number(ok ? id : 0u, 16).toUpper();
}
