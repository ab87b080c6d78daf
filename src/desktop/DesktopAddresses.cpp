/*
 * Builds the address set by starting from the built-in values and overwriting, field by field,
 * those for which the settings hold a non-empty text. The overload without arguments chooses the
 * store and hands it to the other one, unless a special file sits in the store's place.
 */
#include "desktop/DesktopAddresses.h"

#include "platform/RegularFile.h"
#include "platform/SettingsStore.h"

#include <QSettings>

DesktopAddresses DesktopAddresses::defaults() {
    return {"http://www.sonabel.example/", "support@sonabel.example",
            "http://www.sonabel.example/products/sonabel/update.php3"};
}

DesktopAddresses LoadDesktopAddresses(QSettings& store) {
    DesktopAddresses a = DesktopAddresses::defaults();
    // Takes `field` by reference, so each call below writes straight into `a`.
    const auto read = [&store](const char* name, QString& field) {
        const QString value = store.value(QString("Main/") + name).toString();
        if (!value.isEmpty()) field = value;
    };
    read("WebSiteUrl", a.WebSiteUrl);
    read("SupportMailAddress", a.SupportMailAddress);
    read("UpdateUrl", a.UpdateUrl);
    return a;
}

DesktopAddresses LoadDesktopAddresses() {
    // A named pipe in the settings file's place is never read (the settings report it).
    if (IsSpecialFile(SettingsStore::defaultFileName())) return DesktopAddresses::defaults();
    QSettings store("Kestrane", "Sonabel");
    return LoadDesktopAddresses(store);
}
