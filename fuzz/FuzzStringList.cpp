// The bookmark bytes (LoadStringList) from arbitrary bytes. The first input byte chooses how
// the rest arrives: as the bytes of the stored value (they survive the store exactly and split
// into items without line ends, which join and split back to themselves), or as the whole
// settings file (a value of the wrong type is refused with its message, nothing else fails).
#include "FuzzSupport.h"

#include "core/StringListValue.h"
#include "platform/Error.h"
#include "platform/SettingsStore.h"

#include <QFile>

namespace {
const QString Name = QStringLiteral("Bookmarks");

QString storePath() { return Fuzz::scratchDir() + QStringLiteral("/Kestrane/Sonabel.conf"); }

void checkItems(const QStringList& items) {
    for (const QString& item : items)
        FUZZ_CHECK(!item.contains(u'\r') && !item.contains(u'\n') && !item.contains(QChar(0)),
                   item);
    FUZZ_CHECK(SplitStringList(JoinStringList(items)) == items);
}

void asStoredValue(const QByteArray& bytes) {
    QFile::remove(storePath());
    {
        SettingsStore store(storePath());
        store.writeBytes(Name, bytes);
        store.commit();
    }
    const SettingsStore store(storePath());
    FUZZ_CHECK(store.readBytes(Name) == bytes);
    FUZZ_CHECK(store.valueSize(Name) == bytes.size());
    const QStringList items = LoadStringList(store, Name);
    FUZZ_CHECK(items == SplitStringList(bytes));
    checkItems(items);
}

void asSettingsFile(const QByteArray& bytes) {
    Fuzz::writeScratch(QStringLiteral("Kestrane/Sonabel.conf"), bytes);
    const SettingsStore store(storePath());
    try {
        checkItems(LoadStringList(store, Name));
    } catch (const SonabelError& e) {
        FUZZ_CHECK(e.message() == QStringLiteral("Invalid data type for 'Bookmarks'"), e.message());
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const bool folder = [] {
        SettingsStore make(storePath());  // creates the store's folder
        return true;
    }();
    (void)folder;
    // A copy that owns its bytes: the store keeps values it was given beyond this call.
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] & 1) asSettingsFile(rest);
    else asStoredValue(rest);
    return 0;
}
