// The .Play reader on arbitrary file bytes: reading never fails and stays bounded whatever
// "Count" says, and gives what the generic IniFile reading of the same rules gives; a play list
// read can be saved back over its file (or is refused with the message that names the entry),
// byte for byte as IniFile would write it, and reads back as the same list.
#include "FuzzSupport.h"

#include "platform/Error.h"
#include "platform/IniFile.h"
#include "playlists/PlayListFile.h"
#include "support/PlayListFileReference.h"

#include <QFile>

namespace {
// A few bytes such as "Count=1000000" and "999999=" make a list of a million entries, which
// takes longer to read, save and read again under the sanitizers than one input may run. The
// reader's bound on such lists is covered by the tests; here the keys stay below this.
constexpr qint64 LargestEntryKey = 20000;

bool hasLargeEntryKey(const QString& path) {
    const IniFile ini(path);
    for (const char* section : {"Items", "Time", "Descr"}) {
        for (const QString& key : ini.keys(QString::fromLatin1(section))) {
            bool number = false;
            const qint64 n = key.toLongLong(&number);
            if (number && n >= LargestEntryKey) return true;
        }
    }
    return false;
}

bool storable(const QString& s) {
    return !s.contains(u'\r') && !s.contains(u'\n') && !s.contains(QChar(0));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = Fuzz::writeScratch(QStringLiteral(".Play"), Fuzz::bytesOf(data, size));
    if (hasLargeEntryKey(path)) return 0;
    const PlayListFileContent read = ReadPlayListFile(path);
    // A Count far beyond the keys present must not fill memory with empty entries: the last
    // entry is one that the file holds a key for.
    FUZZ_CHECK(read.Entries.size() <= size_t(MaxPlayListEntries));
    if (!read.Entries.empty()) {
        const IniFile ini(path);
        const QString last = QString::number(read.Entries.size() - 1);
        FUZZ_CHECK(ini.valueExists("Items", last) || ini.valueExists("Time", last) ||
                       ini.valueExists("Descr", last),
                   last);
    }
    PlayListFileContent reference;
    FUZZ_CHECK(PlayListFileReference::read(path, reference));
    FUZZ_CHECK(read.Title == reference.Title, read.Title, reference.Title);
    FUZZ_CHECK(read.Entries.size() == reference.Entries.size());
    for (size_t n = 0; n < read.Entries.size(); ++n) {
        const PlayListEntry& e = read.Entries[n];
        const PlayListEntry& r = reference.Entries[n];
        FUZZ_CHECK(e.Path == r.Path, e.Path, r.Path);
        FUZZ_CHECK(e.LengthMs == r.LengthMs);
        FUZZ_CHECK(e.Description == r.Description, e.Description, r.Description);
        FUZZ_CHECK(e.Image == ImageOrdinary || e.Image == ImageNotFound);
    }

    bool canStore = storable(read.Title);
    for (const PlayListEntry& e : read.Entries)
        canStore = canStore && storable(e.Path) && storable(e.Description);
    const QByteArray expected =
        canStore ? PlayListFileReference::written(path, read.Title, read.Entries) : QByteArray();
    try {
        WritePlayListFile(path, read.Title, read.Entries);
    } catch (const SonabelError& e) {
        FUZZ_CHECK(!canStore, e.message());
        FUZZ_CHECK(e.message().startsWith("The play list was not saved to "), e.message());
        return 0;
    }
    FUZZ_CHECK(canStore);
    {
        QFile saved(path);
        FUZZ_CHECK(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        FUZZ_CHECK(bytes == expected, QString::fromUtf8(bytes), QString::fromUtf8(expected));
    }

    const PlayListFileContent again = ReadPlayListFile(path);
    FUZZ_CHECK(again.Title == Fuzz::readBackOf(read.Title), again.Title, read.Title);
    FUZZ_CHECK(again.Entries.size() == read.Entries.size());
    for (size_t n = 0; n < read.Entries.size(); ++n) {
        const PlayListEntry& was = read.Entries[n];
        const PlayListEntry& now = again.Entries[n];
        FUZZ_CHECK(now.Path == Fuzz::readBackOf(was.Path), now.Path, was.Path);
        FUZZ_CHECK(now.Description == Fuzz::readBackOf(was.Description), now.Description,
                   was.Description);
        FUZZ_CHECK(now.LengthMs == was.LengthMs);
        if (now.Path == was.Path) FUZZ_CHECK(now.Image == was.Image);
    }
    return 0;
}
