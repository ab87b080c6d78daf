#include "platform/FileNames.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char16_t KeptByteBase = 0xDC00;  // a kept byte b (0x80…0xFF) is KeptByteBase + b

bool isKeptByte(char16_t u) { return u >= KeptByteBase + 0x80 && u <= KeptByteBase + 0xFF; }

// A kept byte is a lone low surrogate: the low half of a pair (a character beyond U+FFFF,
// such as U+102082) may fall in the same range and is text.
bool isKeptByteAt(QStringView text, qsizetype i) {
    return isKeptByte(text[i].unicode()) && !(i > 0 && text[i - 1].isHighSurrogate());
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `p` (at most `left` bytes), or 0 when none starts
// there. Overlong forms, surrogates and code points past U+10FFFF are not valid.
int sequenceLength(const unsigned char* p, qsizetype left) {
    const unsigned char b = p[0];
    if (b < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) length = 2;
    else if (b == 0xE0) length = 3, low = 0xA0;
    else if (b == 0xED) length = 3, high = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF) length = 3;
    else if (b == 0xF0) length = 4, low = 0x90;
    else if (b == 0xF4) length = 4, high = 0x8F;
    else if (b >= 0xF1 && b <= 0xF3) length = 4;
    else return 0;
    if (left < length || p[1] < low || p[1] > high) return 0;
    for (int i = 2; i < length; ++i)
        if (!isContinuation(p[i])) return 0;
    return length;
}

char32_t codePoint(const unsigned char* p, int length) {
    if (length == 1) return p[0];
    char32_t c = p[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i) c = (c << 6) | (p[i] & 0x3F);
    return c;
}
}  // namespace

namespace FileNames {

QString decode(const char* bytes, qsizetype size) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype ascii = 0;
    while (ascii < size && p[ascii] < 0x80) ++ascii;
    if (ascii == size) return QString::fromLatin1(bytes, size);  // the usual case
    qsizetype valid = ascii;
    while (valid < size) {
        const int length = sequenceLength(p + valid, size - valid);
        if (length == 0) break;
        valid += length;
    }
    // Qt's decoder would drop a leading byte order mark, which is part of such a name.
    const bool startsWithBom = size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
    if (valid == size && !startsWithBom) return QString::fromUtf8(bytes, size);

    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < size;) {
        const int length = sequenceLength(p + i, size - i);
        if (length == 0) {
            out += QChar(char16_t(KeptByteBase + p[i]));
            ++i;
            continue;
        }
        const char32_t c = codePoint(p + i, length);
        if (c > 0xFFFF) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(char16_t(c));
        }
        i += length;
    }
    return out;
}

QByteArray encode(const QString& path) {
    if (!holdsRawBytes(path)) return path.toUtf8();

    QByteArray out;
    out.reserve(path.size() * 3);
    qsizetype runStart = 0;  // text since the last kept byte, converted in one piece
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t u = path.at(i).unicode();
        if (!isKeptByteAt(path, i)) continue;
        out += QStringView(path).mid(runStart, i - runStart).toUtf8();
        out += char(u - KeptByteBase);
        runStart = i + 1;
    }
    out += QStringView(path).mid(runStart).toUtf8();
    return out;
}

bool holdsRawBytes(const QString& path) {
    for (qsizetype i = 0; i < path.size(); ++i)
        if (isKeptByteAt(path, i)) return true;
    return false;
}

QString shown(const QString& path) {
    if (!holdsRawBytes(path)) return path;
    QString out = path;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (isKeptByteAt(path, i)) out[i] = QChar::ReplacementCharacter;
    return out;
}

QString escaped(const QString& path) {
    if (!holdsRawBytes(path)) return path;
    QString out;
    out.reserve(path.size() + 16);
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (isKeptByteAt(path, i))
            out += QLatin1String("\\x") +
                   QString::number(unsigned(c.unicode() - KeptByteBase), 16).toUpper();
        else
            out += c;
    }
    return out;
}

QUrl fileUrl(const QString& path) {
    if (!holdsRawBytes(path)) return QUrl::fromLocalFile(path);
    return QUrl::fromEncoded("file://" + encode(path).toPercentEncoding("/"), QUrl::StrictMode);
}

QString pathOfUrl(const QUrl& url) {
    if (!url.isLocalFile()) return {};
    // A host other than this one keeps Qt's form ("//host/path").
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost")) return url.toLocalFile();
    return decode(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

}  // namespace FileNames

namespace FileNames {

// The system reads a name up to its first NUL: a path holding one names no file at all, not
// the file or folder its first part names.
static bool statOf(const QString& path, struct stat& st, bool followLink) {
    if (path.isEmpty() || path.contains(QChar(0))) return false;
    const QByteArray bytes = encode(path);
    return (followLink ? ::stat(bytes.constData(), &st) : ::lstat(bytes.constData(), &st)) == 0;
}

bool exists(const QString& path) {
    struct stat st {};
    return statOf(path, st, true);
}

bool existsOrLink(const QString& path) {
    struct stat st {};
    return statOf(path, st, false);
}

bool isFile(const QString& path) {
    struct stat st {};
    return statOf(path, st, true) && S_ISREG(st.st_mode);
}

bool isFolder(const QString& path) {
    struct stat st {};
    return statOf(path, st, true) && S_ISDIR(st.st_mode);
}

qint64 sizeOf(const QString& path) {
    struct stat st {};
    if (!statOf(path, st, true)) return -1;
    return qint64(st.st_size);
}

QString absolute(const QString& path) {
    if (path.startsWith(u'/')) return path;
    char* here = ::getcwd(nullptr, 0);
    if (!here) return path;
    QString out = decode(here, qsizetype(std::strlen(here)));
    std::free(here);
    if (!out.endsWith(u'/')) out += u'/';
    return out + path;
}

QString canonical(const QString& path) {
    if (path.isEmpty()) return {};
    char* resolved = ::realpath(encode(path).constData(), nullptr);
    if (!resolved) return {};
    QString out = decode(resolved, qsizetype(std::strlen(resolved)));
    std::free(resolved);
    return out;
}

}  // namespace FileNames
