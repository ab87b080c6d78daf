#include "desktop/DesktopAddresses.h"

#include <QSettings>

DesktopAddresses DesktopAddresses::defaults() {
    return {"http://www.sonabel.example/", "support@sonabel.example",
            "http://www.sonabel.example/products/sonabel/update.php3"};
}

DesktopAddresses LoadDesktopAddresses(QSettings& store) {
    DesktopAddresses a = DesktopAddresses::defaults();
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
    QSettings store("Kestrane", "Sonabel");
    return LoadDesktopAddresses(store);
}
