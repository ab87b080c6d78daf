/*
 * Gives each fuzz target files on disk to work with and one way to stop: a failed check and a
 * failed scratch write both end in fail(), which aborts.
 */
#include "FuzzSupport.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

const QString& scratchDir() {
    // Kept for the whole run and removed at exit; a folder per process, so parallel fuzzing
    // jobs never share files.
    static QTemporaryDir dir(QDir::tempPath() + "/sonabel-fuzz-XXXXXX");
    static const QString path = dir.isValid() ? dir.path() : QString();
    // Stops here on an empty path, since writeScratch would otherwise join "/" and the name into a
    // path at the file system root.
    if (path.isEmpty()) fail("no scratch folder");
    return path;
}

QString writeScratch(const QString& name, const QByteArray& bytes) {
    const QString path = scratchDir() + '/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fail("cannot write a scratch file", path);
    return path;
}

QString readBackOf(const QString& written) { return written.left(IniFile::MaxValueLength); }

void fail(const char* what, const QString& got, const QString& expected) {
    std::fprintf(stderr, "%s\n", what);
    // Null means the text was not given; an empty text that is not null still prints as "".
    if (!got.isNull()) std::fprintf(stderr, "  got:      \"%s\"\n", qPrintable(got));
    if (!expected.isNull()) std::fprintf(stderr, "  expected: \"%s\"\n", qPrintable(expected));
    std::abort();
}

}  // namespace Fuzz
