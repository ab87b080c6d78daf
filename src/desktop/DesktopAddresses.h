#pragma once
#include <QString>

class QSettings;

// The maker's addresses: the web site (web-site action, About box link, update message), the
// support mail address (About box) and the update address (update check).
struct DesktopAddresses {
    QString WebSiteUrl;
    QString SupportMailAddress;
    QString UpdateUrl;  // the full address of the GET, ".../products/sonabel/update.php3"

    /// The built-in addresses. The maker has no public host, so they lie on the reserved
    /// example domain and only work once the settings name a real one.
    static DesktopAddresses defaults();
};

/// Reads "WebSiteUrl", "SupportMailAddress" and "UpdateUrl" from section "Main" of `store`;
/// a value that is missing or empty keeps its built-in default. Nothing is ever written back.
DesktopAddresses LoadDesktopAddresses(QSettings& store);

/// The same from the program's settings store, QSettings("Kestrane", "Sonabel").
DesktopAddresses LoadDesktopAddresses();
