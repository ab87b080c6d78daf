#pragma once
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
}  // namespace TestEnv
