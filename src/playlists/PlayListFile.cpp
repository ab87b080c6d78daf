#include "playlists/PlayListFile.h"

#include "platform/Error.h"
#include "platform/FileExistence.h"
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
}  // namespace

PlayListFileContent ReadPlayListFile(const QString& path) {
    const IniFile ini(path);
    PlayListFileContent content;
    content.Title = ini.readString(MainSection, "Title", "untitled");
    const int count = ini.readInteger(MainSection, "Count", 0);
    // Count comes from the file: reserve no more than a plausible amount up front.
    content.Entries.reserve(size_t(std::clamp(count, 0, 1 << 16)));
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

QString PlayListFileOfFolder(const QString& folder) {
    return folder.endsWith('/') ? folder + ".Play" : folder + "/.Play";
}
