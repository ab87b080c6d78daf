/*
 * Builds test data that depends on nothing but the version number, so two processes that ask for
 * the same version get equal content and can compare a saved file with it. No clock, random source
 * or shared state is involved.
 */
#include "SaveVersions.h"

#include "core/StringListValue.h"
#include "platform/SettingsStore.h"
#include "playlists/TimeFormat.h"

namespace SaveVersions {

PlayList playList(int version) {
    PlayList list;
    list.title = version == 0 ? QStringLiteral("Old list") : QStringLiteral("New list, longer");
    list.entries.reserve(PlayListEntries);
    const QString folder = version == 0 ? QStringLiteral("/music/old/")
                                        : QStringLiteral("/music/the new folder/");
    for (int n = 0; n < PlayListEntries; ++n) {
        PlayListEntry e;
        e.Path = folder + QStringLiteral("track %1.mp3").arg(n, 5, 10, QChar('0'));
        // Entry 7 lasts 1007 ms in version 0 and 2007 ms in version 1, so the same row differs
        // between versions.
        e.LengthMs = (version + 1) * 1000 + n;
        e.Description = QStringLiteral("Entry %1 of version %2").arg(n).arg(version);
        list.entries.push_back(std::move(e));
    }
    return list;
}

// Value07 becomes "v0-7" or "v1-14"; the version prefix keeps Value00 apart, where the product is
// 0 in both.
void writeSettings(SettingsStore& store, int version) {
    // As many values as the program keeps, each telling the versions apart.
    for (int i = 0; i < 40; ++i)
        store.writeString("Main", QStringLiteral("Value%1").arg(i, 2, 10, QChar('0')),
                          QStringLiteral("v%1-%2").arg(version).arg(i * (version + 1)));
    store.writeString("Main", "LastDir", version == 0 ? "/home/old/" : "/home/new folder/");
    // 30 bookmarks in version 0, 50 in version 1.
    QStringList bookmarks;
    for (int i = 0; i < 30 + version * 20; ++i)
        bookmarks << QStringLiteral("/media/v%1/bookmark %2/").arg(version).arg(i);
    SaveStringList(store, "Bookmarks", bookmarks);
}

}  // namespace SaveVersions
