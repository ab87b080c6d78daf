// The desktop entry offers Sonabel for every type of file it plays.
#include "core/MediaKinds.h"

#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// The playable extensions, each with its dot, whichever form the list takes.
QStringList extensionsOf(const QString& joined) {
    QStringList out;
    for (const QString& e : joined.split('.', Qt::SkipEmptyParts)) out << "." + e;
    return out;
}
[[maybe_unused]] QStringList extensionsOf(const QStringList& list) { return list; }

QStringList entryMimeTypes() {
    QFile f(QString::fromUtf8(SONABEL_DESKTOP_FILE));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(f.readAll());
    const QRegularExpressionMatch m = QRegularExpression("\\nMimeType=([^\\n]*)\\n").match(text);
    return m.captured(1).split(';', Qt::SkipEmptyParts);
}

TEST(DesktopEntry, NamesTheTypeOfEveryFileSonabelPlays) {
    const QStringList named = entryMimeTypes();
    ASSERT_FALSE(named.isEmpty());
    const QMimeDatabase db;
    QStringList extensions = extensionsOf(MediaFileExtensions());
    extensions << CdTrackExtension();
    for (const QString& ext : extensions) {
        // The type the desktop gives a file of that name, known by its name or an alias.
        const QMimeType type = db.mimeTypeForFile("file" + ext.toLower(), QMimeDatabase::MatchExtension);
        QStringList names = type.aliases();
        names << type.name();
        // A type the database does not know (CD tracks): the name the desktops give it.
        if (type.isDefault()) names = QStringList{"application/x-" + ext.mid(1).toLower()};
        bool found = false;
        for (const QString& n : names) found = found || named.contains(n);
        EXPECT_TRUE(found) << ext.toStdString() << " is " << names.join(", ").toStdString();
    }
}
}  // namespace
