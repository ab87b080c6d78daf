/*
 * Reads and builds .Play files one key at a time through IniFile, as a slow but plain yardstick
 * for the one-pass code. Reading takes the title and the stated count from Main, cuts the count to
 * the entries that really have keys, then looks each number up in Items, Time and Descr. Building
 * starts from the file as it stands, replaces those three sections and returns the bytes without
 * saving them.
 */
#include "support/PlayListFileReference.h"

#include "platform/Error.h"
#include "platform/IniFile.h"

#include <algorithm>

namespace {
// The highest key below `count` that the reader asks for in any entry section, or -1.
int highestEntryKey(const IniFile& ini, int count) {
    int highest = -1;
    for (const char* section : {"Items", "Time", "Descr"})
        for (const QString& key : ini.keys(QString::fromLatin1(section))) {
            // A key such as "03" converts to 3 but is never looked up, so it must not lengthen the
            // list.
            bool number = false;
            const int n = key.toInt(&number);
            // Only the spelling QString::number gives is asked for.
            if (number && n >= 0 && n < count && key == QString::number(n)) highest = std::max(highest, n);
        }
    return highest;
}
}  // namespace

namespace PlayListFileReference {

bool read(const QString& path, PlayListFileContent& out) {
    const IniFile ini(path);
    if (!ini.readError().isEmpty()) return false;
    out = {};
    out.Title = ini.readString("Main", "Title", "untitled");
    const int stated = std::min(ini.readInteger("Main", "Count", 0), MaxPlayListEntries);
    // With Count=5 and only keys 0 and 3 present this gives 4 entries; 1 and 2 come out with an
    // empty path and length 0. A huge Count with no keys gives none.
    const int count = highestEntryKey(ini, stated) + 1;
    for (int n = 0; n < count; ++n) {
        const QString key = QString::number(n);
        PlayListEntry e;
        e.Path = ini.readString("Items", key, QString());
        e.LengthMs = ini.readInteger("Time", key, 0);
        e.Description = ini.readString("Descr", key, e.Path);
        out.Entries.push_back(std::move(e));
    }
    return true;
}

QByteArray written(const QString& path, const QString& title,
                   const std::vector<PlayListEntry>& entries) {
    IniFile ini(path);
    if (!ini.readError().isEmpty()) ini.save();  // throws, as the save would
    ini.writeString("Main", "Title", title);
    ini.writeInteger("Main", "Count", int(entries.size()));
    // Without erasing first, a list that got shorter would keep the old keys past its new end.
    ini.eraseSection("Items");
    ini.eraseSection("Descr");
    ini.eraseSection("Time");
    for (size_t n = 0; n < entries.size(); ++n) {
        const QString key = QString::number(n);
        ini.writeString("Items", key, entries[n].Path);
        ini.writeInteger("Time", key, entries[n].LengthMs);
        ini.writeString("Descr", key, entries[n].Description);
    }
    return ini.toBytes();
}

}  // namespace PlayListFileReference
