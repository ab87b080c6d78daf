#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QUrl>

// File names as the file system has them: bytes, mostly UTF-8, but any byte but "/" and NUL
// is allowed, and names from old disks or archives often hold Latin-1 or other legacy bytes.
// Qt's own decoding (QFile::decodeName, QFileInfo, QDir, QUrl::fromLocalFile) turns each such
// byte into U+FFFD for good, so the name no longer reaches the file.
//
// Here a path is decoded losslessly into a QString: valid UTF-8 as text, and each byte of an
// invalid sequence as the lone surrogate U+DC80 + (byte − 0x80), which no valid text holds.
// encode() gives the very same bytes back. Such a path may travel through the program as any
// QString, but it must reach the system only through encode() — never through QFile,
// QFileInfo, QDir or QUrl::fromLocalFile — and it cannot be written to UTF-8 text.
namespace FileNames {

/// The lossless text of `size` bytes of a name or path.
QString decode(const char* bytes, qsizetype size);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }
/// The bytes of `path`: UTF-8, with the bytes decode() kept restored. (Other lone
/// surrogates, which no decoded name holds, become U+FFFD's bytes.)
QByteArray encode(const QString& path);

/// True when `path` holds bytes that are not UTF-8 text (so UTF-8 text cannot store it).
bool holdsRawBytes(const QString& path);
/// `path` for showing: each kept byte as U+FFFD, the replacement character.
QString shown(const QString& path);
/// `path` for naming in a message: each kept byte as "\xNN" (upper-case hex).
QString escaped(const QString& path);

/// The file: URL of the absolute `path`, its bytes percent-encoded.
QUrl fileUrl(const QString& path);
/// The local path of a file: URL (decoded losslessly); empty for another scheme.
QString pathOfUrl(const QUrl& url);

// What QFileInfo would answer, asked with the path's own bytes.
/// Something exists at `path` (symbolic links followed).
bool exists(const QString& path);
/// Something exists at `path` or a symbolic link is there, dangling or not.
bool existsOrLink(const QString& path);
/// A regular file is at `path` (symbolic links followed).
bool isFile(const QString& path);
/// A folder is at `path` (symbolic links followed).
bool isFolder(const QString& path);
/// The size in bytes of what is at `path` (symbolic links followed); -1 when it cannot be
/// examined.
qint64 sizeOf(const QString& path);
/// The absolute form of `path`: itself when it starts with "/", else under the current folder.
/// Text only; nothing is resolved.
QString absolute(const QString& path);
/// The path of `path` with every symbolic link, "." and ".." resolved (realpath); empty when
/// it does not exist or cannot be reached.
QString canonical(const QString& path);

}  // namespace FileNames
