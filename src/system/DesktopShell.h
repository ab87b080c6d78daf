#pragma once
#include "platform/Shell.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// The real shell on a freedesktop.org desktop.
// - open: the desktop's default application (QDesktopServices, which runs xdg-open). A text
//   with a scheme ("http:", "mailto:") is an address; anything else a local path.
// - print: CUPS' `lp`, started detached (StartDetachedProgram, which hands on the path's own
//   bytes); it types and filters the file itself.
// - explore / properties: the file manager's org.freedesktop.FileManager1 D-Bus interface
//   (ShowFolders / ShowItemProperties). When no file manager answers (no session bus, or the
//   call fails with ServiceUnknown and the like), explore opens the folder with the default
//   application and properties shows FilePropertiesDialog. The D-Bus call does not block:
//   the fall-back runs when the failure arrives.
// - moveToTrash: GIO's g_file_trash (GioTrashItem).
class DesktopShell : public QObject, public Shell {
public:
    /// `dialogParent` owns the properties dialogs of the fall-back (may be null).
    explicit DesktopShell(QWidget* dialogParent = nullptr);

    void open(const QString& pathOrUrl) override;
    void print(const QString& path) override;
    void explore(const QString& folder) override;
    bool showProperties(const QString& path) override;
    TrashOutcome moveToTrash(const QString& path) override;

    /// The window that owns the fall-back's properties dialogs.
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
    /// The command that prints, "lp" unless a test changes it.
    void setPrintCommand(const QString& program) { printCommand_ = program; }
    /// The D-Bus service asked for explore and properties (a test can point it elsewhere).
    void setFileManagerService(const QString& service) { fileManagerService_ = service; }
    /// The bus on which the file manager is asked (the session bus unless a test gives another).
    void setBus(const QDBusConnection& bus) { bus_ = bus; }
    /// Runs instead of QDesktopServices::openUrl (tests); the default opens for real.
    void setOpener(std::function<void(const QUrl&)> opener) { opener_ = std::move(opener); }

    /// The address that `open` hands on for a path or address text.
    static QUrl urlFor(const QString& pathOrUrl);

private:
    // Calls `method` of the file manager with the item's URI; runs `fallBack` when it fails.
    void askFileManager(const QString& method, const QString& path, std::function<void()> fallBack);
    void showOwnProperties(const QString& path);

    QPointer<QWidget> dialogParent_;
    QDBusConnection bus_ = QDBusConnection::sessionBus();
    QString printCommand_ = "lp";
    QString fileManagerService_ = "org.freedesktop.FileManager1";
    std::function<void(const QUrl&)> opener_;
};
