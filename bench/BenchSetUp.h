#pragma once
// What the benchmarks that run the real window set up alike: a private home, and folders of
// many media files made as hard links of one.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <unistd.h>

/// Points HOME and the XDG folders at `home`, so a run neither reads nor writes the user's
/// settings, library or caches, and runs offscreen when there is no display. Call before the
/// application object exists.
inline void usePrivateHome(const QString& home) {
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home));  // private, as Qt wants it
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

/// Fills `dir` with `count` hard links of the file `one`, named by `name(i)`. A file system
/// allows only so many links to one file: every 50,000 links a copy of `one` beside it is
/// linked instead. False (and the reason printed) when a link cannot be made.
template <typename NameOf>
bool linkCopies(const QString& one, const QString& dir, int count, NameOf name) {
    QDir().mkpath(dir);
    constexpr int LinksPerCopy = 50000;
    QByteArray source;
    for (int i = 0; i < count; ++i) {
        if (i % LinksPerCopy == 0) {
            const QString copy = i == 0 ? one : one + QStringLiteral(".%1").arg(i / LinksPerCopy);
            if (!QFile::exists(copy) && !QFile::copy(one, copy)) return false;
            source = QFile::encodeName(copy);
        }
        if (::link(source.constData(), QFile::encodeName(dir + name(i)).constData()) != 0) {
            std::perror("link");
            return false;
        }
    }
    return true;
}
