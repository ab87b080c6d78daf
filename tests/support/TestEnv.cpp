#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>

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
    const QString path = home() + "/tmp/" + prefix + QString::number(counter++);
    QDir().mkpath(path);
    return path;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}
}  // namespace TestEnv
