/*
 * Converts a list of texts to and from one byte value and keeps it in the settings store; Save
 * goes through Join and Load through Split.
 */
#include "core/StringListValue.h"

#include "platform/FileNames.h"
#include "platform/SettingsStore.h"

QByteArray JoinStringList(const QStringList& items) {
    QByteArray out;
    for (const QString& item : items) {
        out += FileNames::encode(item);  // a folder's own bytes, UTF-8 or not
        out += "\r\n";
    }
    return out;
}

// Cuts at each line end: "a", CR LF, LF, "b" gives "a", an empty item and "b".
QStringList SplitStringList(const QByteArray& bytes) {
    QStringList items;
    const qsizetype zero = bytes.indexOf('\0');
    const qsizetype end = zero < 0 ? bytes.size() : zero;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < end) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        items << FileNames::decode(bytes.constData() + start, i - start);
        ++i;
        if (c == '\r' && i < end && bytes[i] == '\n') ++i;  // CR LF is one line end
        start = i;
    }
    // Adds nothing when the bytes end with a line end, so joined items come back without an extra
    // one.
    if (start < end) items << FileNames::decode(bytes.constData() + start, end - start);
    return items;
}

void SaveStringList(SettingsStore& store, const QString& name, const QStringList& items) {
    // Joined before the old value is deleted. A list holding one empty item still gives CR LF, so
    // it is stored.
    const QByteArray bytes = JoinStringList(items);
    store.deleteValue(name);
    if (!bytes.isEmpty()) store.writeBytes(name, bytes);
}

QStringList LoadStringList(const SettingsStore& store, const QString& name) {
    if (store.valueSize(name) <= 0) return {};
    return SplitStringList(store.readBytes(name));
}
