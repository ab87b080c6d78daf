/*
 * Gives tests a private folder tree and plain file access. setHome stores the root that
 * makeTempDir builds on, so it must run first. The QString helpers go through QFile, while the
 * byte-path ones call the C library directly and so skip Qt's name conversion.
 */
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

namespace {
QString& homeRef() {
    static QString home;
    return home;
}
std::atomic<int> counter{0};
}  // namespace

namespace TestEnv {
void setHome(const QString& h) { homeRef() = h; }

QString home() { return homeRef(); }

QString makeTempDir(const QString& prefix) {
    // The counter is shared by all prefixes: "a" then "b" in a new process give a0 and b1.
    const QString path = home() + "/tmp/" + prefix + QString::number(counter++);
    QDir().mkpath(path);
    return path;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A missing file and an empty one look the same to the caller.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}
void writeFileAt(const QByteArray& path, const QByteArray& bytes) {
    std::FILE* f = std::fopen(path.constData(), "wb");
    ASSERT_TRUE(f) << path.toStdString();
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
    // Closing flushes buffered bytes, so a write error may surface only here.
    ASSERT_EQ(std::fclose(f), 0) << path.toStdString();
    ASSERT_EQ(written, size_t(bytes.size())) << path.toStdString();
}

QByteArray readFileAt(const QByteArray& path) {
    std::FILE* f = std::fopen(path.constData(), "rb");
    if (!f) return {};
    QByteArray out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, qsizetype(n));
    std::fclose(f);
    return out;
}

bool existsAt(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

QList<QByteArray> namesAt(const QByteArray& folder) {
    QList<QByteArray> out;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return out;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..") out << name;
    }
    ::closedir(dir);
    // readdir promises no order; sorting lets tests compare whole lists.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace TestEnv
