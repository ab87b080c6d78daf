/*
 * Shows the properties of one path as rows of read-only text above a Close button. The constructor
 * fills the rows from a single QFileInfo, with helpers that word the permissions and the size;
 * nothing refreshes them later.
 */
#include "platform/FilePropertiesDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {
// Nine characters in owner, group, other order, a dash for each right not held: mode 0640 gives
// "rw-r-----".
QString permissionText(QFile::Permissions p) {
    const auto bit = [p](QFile::Permission flag, char c) { return (p & flag) ? QChar(c) : QChar('-'); };
    return QString() + bit(QFile::ReadOwner, 'r') + bit(QFile::WriteOwner, 'w') +
           bit(QFile::ExeOwner, 'x') + bit(QFile::ReadGroup, 'r') + bit(QFile::WriteGroup, 'w') +
           bit(QFile::ExeGroup, 'x') + bit(QFile::ReadOther, 'r') + bit(QFile::WriteOther, 'w') +
           bit(QFile::ExeOther, 'x');
}

QString sizeText(const QFileInfo& info) {
    if (info.isDir()) {
        // Counts direct entries only, not what subfolders hold; a folder that cannot be read
        // counts as 0.
        const qsizetype entries =
            QDir(info.absoluteFilePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size();
        return QString::number(entries) + (entries == 1 ? " item" : " items");
    }
    const QLocale locale;
    return locale.formattedDataSize(info.size()) + " (" + locale.toString(info.size()) + " bytes)";
}
}  // namespace

FilePropertiesDialog::FilePropertiesDialog(const QString& path, QWidget* parent) : QDialog(parent) {
    setObjectName("FilePropertiesDialog");
    // Closing deletes the dialog, so it must be created with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    const QFileInfo info(path);
    setWindowTitle(info.fileName() + " Properties");

    auto* form = new QFormLayout;
    const auto row = [form, this](const QString& label, const QString& value) {
        auto* text = new QLabel(value, this);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, text);
    };
    const QLocale locale;
    row("Name:", info.fileName());
    row("Folder:", QDir::toNativeSeparators(info.absolutePath()));
    // The link test comes first because isDir() follows links and would call a link to a folder
    // "Folder".
    row("Type:", info.isSymLink() ? "Link" : info.isDir() ? "Folder" : "File");
    // exists() follows links too, so a dangling link gets an empty size.
    row("Size:", info.exists() ? sizeText(info) : QString());
    row("Modified:", locale.toString(info.lastModified(), QLocale::LongFormat));
    row("Accessed:", locale.toString(info.lastRead(), QLocale::LongFormat));
    row("Permissions:", permissionText(info.permissions()));
    row("Owner:", info.owner() + " / " + info.group());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so its click arrives as rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}
