#include "system/DesktopShell.h"

#include "platform/DetachedProgram.h"
#include "platform/FileNames.h"
#include "widgets/FilePropertiesDialog.h"
#include "system/GioTrash.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>

DesktopShell::DesktopShell(QWidget* dialogParent) : dialogParent_(dialogParent) {
    opener_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

QUrl DesktopShell::urlFor(const QString& pathOrUrl) {
    // "scheme:" of two or more letters; a single letter would be an old drive name.
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    if (scheme.match(pathOrUrl).hasMatch()) return QUrl(pathOrUrl, QUrl::TolerantMode);
    // The path's own bytes, percent-encoded: a name need not be UTF-8.
    return FileNames::fileUrl(QFileInfo(pathOrUrl).absoluteFilePath());
}

void DesktopShell::open(const QString& pathOrUrl) {
    if (pathOrUrl.isEmpty()) return;
    opener_(urlFor(pathOrUrl));
}

void DesktopShell::print(const QString& path) {
    // "--" ends the options, so a file name that starts with "-" is still a file name. The
    // path's own bytes reach the printing system: its name need not be UTF-8.
    StartDetachedProgram(printCommand_, {"--", FileNames::absolute(path)});
}

void DesktopShell::explore(const QString& folder) {
    askFileManager("ShowFolders", folder, [this, folder] { open(folder); });
}

bool DesktopShell::showProperties(const QString& path) {
    if (!FileNames::exists(path)) return false;
    askFileManager("ShowItemProperties", path, [this, path] { showOwnProperties(path); });
    return true;
}

TrashOutcome DesktopShell::moveToTrash(const QString& path) { return GioTrashItem(path); }

void DesktopShell::askFileManager(const QString& method, const QString& path,
                                  std::function<void()> fallBack) {
    if (!bus_.isConnected()) {
        fallBack();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        fileManagerService_, "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1", method);
    const QUrl item = urlFor(path);
    // Bytes that are not UTF-8 can travel only percent-encoded.
    call << QStringList{item.toString(FileNames::holdsRawBytes(path) ? QUrl::FullyEncoded
                                                                      : QUrl::PrettyDecoded)}
         << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [watcher, fallBack = std::move(fallBack)] {
                watcher->deleteLater();
                const QDBusPendingReply<> reply = *watcher;
                // A file manager that is slow to start (no reply in time) may still show the
                // item: only a plain refusal falls back, or we would show the item twice.
                if (reply.isError() && reply.error().type() != QDBusError::NoReply &&
                    reply.error().type() != QDBusError::Timeout)
                    fallBack();
            });
}

void DesktopShell::showOwnProperties(const QString& path) {
    auto* dialog = new FilePropertiesDialog(path, dialogParent_);
    dialog->show();
}
