#include "playlists/PlayListFile.h"

#include "platform/Error.h"
#include "platform/FileExistence.h"
#include "platform/FileNames.h"
#include "platform/IniFile.h"
#include "playlists/TimeFormat.h"

#include <QDir>

#include <algorithm>

namespace {
const QString MainSection = QStringLiteral("Main");
const QString ItemsSection = QStringLiteral("Items");
const QString TimeSection = QStringLiteral("Time");
const QString DescrSection = QStringLiteral("Descr");

bool holdsLineBreak(const QString& s) {
    return std::any_of(s.begin(), s.end(),
                       [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\0'; });
}

// A text fit for one line of a message: line breaks and NULs shown as blanks.
QString oneLine(QString s) {
    for (QChar& c : s)
        if (c == u'\r' || c == u'\n' || c == u'\0') c = u' ';
    return s;
}

void checkStorable(const QString& path, const QString& title,
                   const std::vector<PlayListEntry>& entries) {
    const QString file = QDir::toNativeSeparators(path);
    if (holdsLineBreak(title))
        throw SonabelError(QString("The play list was not saved to %1: its title \"%2\" holds a "
                                   "line break.").arg(file, oneLine(title)));
    for (size_t n = 0; n < entries.size(); ++n) {
        const PlayListEntry& e = entries[n];
        // UTF-8 text cannot hold a name's bytes that are not UTF-8: such a path would be
        // stored as another, naming no file.
        if (FileNames::holdsRawBytes(e.Path) || FileNames::holdsRawBytes(e.Description))
            throw SonabelError(QString("The play list was not saved to %1: the %2 of entry %3 "
                                       "(\"%4\") holds bytes that are not UTF-8 text, which a "
                                       "play list cannot store.")
                                   .arg(file, FileNames::holdsRawBytes(e.Path) ? "path" : "description")
                                   .arg(n + 1)
                                   .arg(FileNames::escaped(oneLine(e.Description))));
        const bool badPath = holdsLineBreak(e.Path);
        if (!badPath && !holdsLineBreak(e.Description)) continue;
        throw SonabelError(QString("The play list was not saved to %1: the %2 of entry %3 "
                                   "(\"%4\") holds a line break or NUL character, which a play "
                                   "list cannot store.")
                               .arg(file, badPath ? "path" : "description")
                               .arg(n + 1)
                               .arg(oneLine(e.Description)));
    }
}
// The highest entry key below `count` in any of the three entry sections, or -1. Only keys
// spelled as the reader asks for them count: decimal digits without a sign or leading zero.
int highestEntryKey(const IniFile& ini, int count) {
    int highest = -1;
    for (const QString& section : {ItemsSection, TimeSection, DescrSection}) {
        ini.forEachKeyLine(section, [&](QStringView key) {
            if (key.isEmpty() || key.size() > 10 || (key.size() > 1 && key.front() == u'0'))
                return;
            qint64 n = 0;
            bool digits = true;
            for (QChar c : key) {
                digits = digits && c >= u'0' && c <= u'9';
                n = n * 10 + (c.unicode() - u'0');
            }
            if (digits && n < count && n > highest) highest = int(n);
        });
    }
    return highest;
}
}  // namespace

PlayListFileContent ReadPlayListFile(const QString& path) {
    const IniFile ini(path);
    if (!ini.readError().isEmpty())
        throw SonabelError(QString("The play list %1 cannot be read: %2.")
                               .arg(QDir::toNativeSeparators(path), ini.readError()));
    PlayListFileContent content;
    content.Title = ini.readString(MainSection, "Title", "untitled");
    // Count comes from the file and may be anything. Entries after the highest key present
    // would all be empty, so the list ends there; and it never grows past MaxPlayListEntries.
    const int stated = std::min(ini.readInteger(MainSection, "Count", 0), MaxPlayListEntries);
    const int count = highestEntryKey(ini, stated) + 1;
    content.Entries.reserve(size_t(std::max(count, 0)));
    for (int n = 0; n < count; ++n) {
        const QString key = QString::number(n);
        PlayListEntry e;
        e.Path = ini.readString(ItemsSection, key, QString());
        e.LengthMs = ini.readInteger(TimeSection, key, 0);
        e.TimeText = FormatEntryTime(e.LengthMs);
        e.Description = ini.readString(DescrSection, key, e.Path);
        content.Entries.push_back(std::move(e));
    }
    std::vector<QString> paths;
    paths.reserve(content.Entries.size());
    for (const PlayListEntry& e : content.Entries) paths.push_back(e.Path);
    const std::vector<bool> exists = ExistingPaths(paths);
    for (size_t n = 0; n < exists.size(); ++n)
        if (!exists[n]) content.Entries[n].Image = ImageNotFound;
    return content;
}

void WritePlayListFile(const QString& path, const QString& title,
                       const std::vector<PlayListEntry>& entries) {
    checkStorable(path, title, entries);
    IniFile ini(path);
    ini.writeString(MainSection, "Title", title);
    ini.writeInteger(MainSection, "Count", int(entries.size()));
    ini.eraseSection(ItemsSection);
    ini.eraseSection(DescrSection);
    ini.eraseSection(TimeSection);
    for (size_t n = 0; n < entries.size(); ++n) {
        const QString key = QString::number(n);
        ini.writeString(ItemsSection, key, entries[n].Path);
        ini.writeInteger(TimeSection, key, entries[n].LengthMs);
        ini.writeString(DescrSection, key, entries[n].Description);
    }
    ini.save();
}

void AppendToPlayListFile(const QString& path, const std::vector<PlayListEntry>& entries) {
    checkStorable(path, QString(), entries);
    IniFile ini(path);
    const QString file = QDir::toNativeSeparators(path);
    if (!ini.readError().isEmpty())
        throw SonabelError(QString("The play list %1 cannot be read: %2.").arg(file, ini.readError()));
    // Where ReadPlayListFile ends the list; the new entries follow it.
    const int stated = std::min(ini.readInteger(MainSection, "Count", 0), MaxPlayListEntries);
    const int length = highestEntryKey(ini, stated) + 1;
    if (qint64(length) + qint64(entries.size()) > MaxPlayListEntries)
        throw SonabelError(QString("The entries were not added to the play list %1: it would hold "
                                   "more than %2 entries.")
                               .arg(file)
                               .arg(MaxPlayListEntries));
    for (size_t n = 0; n < entries.size(); ++n) {
        const QString key = QString::number(length + qint64(n));
        for (const QString& section : {ItemsSection, TimeSection, DescrSection})
            if (ini.valueExists(section, key))
                throw SonabelError(
                    QString("The entries were not added to the play list %1: its entry count "
                            "(%2) does not match the entries it holds.")
                        .arg(file, ini.readString(MainSection, "Count", QString())));
    }
    for (size_t n = 0; n < entries.size(); ++n) {
        const QString key = QString::number(length + qint64(n));
        ini.writeString(ItemsSection, key, entries[n].Path);
        ini.writeInteger(TimeSection, key, entries[n].LengthMs);
        ini.writeString(DescrSection, key, entries[n].Description);
    }
    ini.writeInteger(MainSection, "Count", length + int(entries.size()));
    ini.save();
}

QString PlayListFileOfFolder(const QString& folder) {
    return folder.endsWith('/') ? folder + ".Play" : folder + "/.Play";
}
