#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Every test process runs in its own empty home: HOME, the XDG folders and XDG_RUNTIME_DIR
// point into a fresh temporary folder, so settings, the library and the trash of one test
// never touch another's or the user's.
namespace TestEnv {
/// The temporary home of this process (absolute, no trailing "/").
QString home();
/// A fresh empty folder inside the temporary home.
QString makeTempDir(const QString& prefix = "dir");
/// Writes `bytes` to `path`, creating folders above it; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// Files named by their raw bytes, for names that are not UTF-8 (which QFile cannot reach).
/// Writes `bytes` to the file at the native path `path`; fails the test when it cannot.
void writeFileAt(const QByteArray& path, const QByteArray& bytes);
/// The bytes of the file at `path`; empty when it cannot be read.
QByteArray readFileAt(const QByteArray& path);
/// Whether anything (a dangling link too) is at `path`.
bool existsAt(const QByteArray& path);
/// The raw names in `folder` (no "." or ".."), sorted.
QList<QByteArray> namesAt(const QByteArray& folder);
}  // namespace TestEnv
