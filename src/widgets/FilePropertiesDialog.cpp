/*
 * Fills a form with one snapshot of a path's metadata. The constructor calls lstat to tell a link
 * from the rest and stat for what the link leads to, then hands the stat result to the helpers,
 * each of which turns one part of it into text. When stat fails, only the name, folder and type
 * rows have text.
 */
#include "widgets/FilePropertiesDialog.h"

#include "platform/FileNames.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

// Everything is read with the path's own bytes (FileNames::encode), so a name that is not
// UTF-8 shows its own file's properties.
namespace {
// Nine characters in owner, group, others order: mode 0754 gives "rwxr-xr--". The set-id and
// sticky bits are not shown.
QString permissionText(mode_t m) {
    const auto bit = [m](mode_t flag, char c) { return (m & flag) ? QChar(c) : QChar('-'); };
    return QString() + bit(S_IRUSR, 'r') + bit(S_IWUSR, 'w') + bit(S_IXUSR, 'x') +
           bit(S_IRGRP, 'r') + bit(S_IWGRP, 'w') + bit(S_IXGRP, 'x') + bit(S_IROTH, 'r') +
           bit(S_IWOTH, 'w') + bit(S_IXOTH, 'x');
}

// Counts direct entries, hidden ones included. A folder that cannot be opened counts as 0.
qsizetype entriesIn(const QByteArray& folder) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return 0;
    qsizetype n = 0;
    while (const dirent* e = ::readdir(dir))
        if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0) ++n;
    ::closedir(dir);
    return n;
}

// A file's size appears twice, scaled to a readable unit and as the exact byte count.
QString sizeText(const QByteArray& native, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        const qsizetype entries = entriesIn(native);
        return QString::number(entries) + (entries == 1 ? " item" : " items");
    }
    const QLocale locale;
    const qint64 size = qint64(st.st_size);
    return locale.formattedDataSize(size) + " (" + locale.toString(size) + " bytes)";
}

// An id without an entry in the user or group database is shown as its number, so the row is never
// half empty.
QString ownerText(const struct stat& st) {
    const passwd* user = ::getpwuid(st.st_uid);
    const group* grp = ::getgrgid(st.st_gid);
    return (user ? QString::fromLocal8Bit(user->pw_name) : QString::number(st.st_uid)) + " / " +
           (grp ? QString::fromLocal8Bit(grp->gr_name) : QString::number(st.st_gid));
}

QString timeText(const struct timespec& t) {
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(t.tv_sec), QLocale::LongFormat);
}
}  // namespace

FilePropertiesDialog::FilePropertiesDialog(const QString& path, QWidget* parent) : QDialog(parent) {
    setObjectName("FilePropertiesDialog");
    // The dialog frees itself on closing, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    const QFileInfo names(path);  // only the name and folder texts come from it
    const QString name = FileNames::shown(names.fileName());
    setWindowTitle(name + " Properties");

    const QByteArray native = FileNames::encode(path);
    // Zeroed first: if both calls fail, st has no type bits and the type row falls through to
    // "File".
    struct stat link {}, st {};
    const bool isLink = ::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode);
    // Of a link the target's properties, as far as it has one.
    const bool exists = ::stat(native.constData(), &st) == 0;
    if (!exists) st = link;

    auto* form = new QFormLayout;
    const auto row = [form, this](const QString& label, const QString& value) {
        auto* text = new QLabel(value, this);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, text);
    };
    row("Name:", name);
    row("Folder:", FileNames::shown(names.absolutePath()));
    // The link test comes first because st describes the target: a link to a folder reads "Link"
    // here while its size row counts the folder's items.
    row("Type:", isLink ? "Link" : S_ISDIR(st.st_mode) ? "Folder" : "File");
    row("Size:", exists ? sizeText(native, st) : QString());
    row("Modified:", exists ? timeText(st.st_mtim) : QString());
    row("Accessed:", exists ? timeText(st.st_atim) : QString());
    row("Permissions:", exists ? permissionText(st.st_mode) : QString());
    row("Owner:", exists ? ownerText(st) : QString());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}
