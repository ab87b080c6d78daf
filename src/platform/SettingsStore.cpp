#include "platform/SettingsStore.h"

#include "platform/Error.h"
#include "platform/RegularFile.h"
#include "platform/SettingsFileSave.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <cerrno>
#include <unistd.h>

namespace {
constexpr auto kOrganization = "Kestrane";
constexpr auto kApplication = "Sonabel";

// 0 when this process may write `path`, otherwise the system's reason.
int writeErrorOf(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0 ? 0 : errno;
}

// Creates the folder that holds the store; throws when it cannot.
void createKeyFolder(const QString& filePath) {
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw SonabelError(QStringLiteral("Failed to create key %1").arg(filePath));
}

[[noreturn]] void invalidType(const QString& name) {
    throw SonabelError(QStringLiteral("Invalid data type for '%1'").arg(name));
}
[[noreturn]] void notSaved(const QString& file, const QString& reason) {
    const QString shown = QDir::toNativeSeparators(file);  // file-names: text of a message
    throw SonabelError(QStringLiteral("The settings were not saved to %1: %2.").arg(shown, reason));
}
}  // namespace

SettingsStore::SettingsStore() : SettingsStore(defaultFileName()) {}

SettingsStore::SettingsStore(const QString& filePath) {
    // Reading a named pipe or a device in the file's place would block the program for good.
    if (IsSpecialFile(filePath))
        throw SonabelError(QStringLiteral("The settings file \"%1\" is not a regular file; it is "
                                          "neither read nor written.").arg(filePath));
    createKeyFolder(filePath);
    settings_ = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

SettingsStore::~SettingsStore() {
    // Pending writes are carried out; a failure here has nobody left to tell.
    if (dirty_) SaveSettingsFile(fileName(), changes_);
}

QString SettingsStore::defaultFileName() {
    // Where QSettings keeps the user scope of Kestrane/Sonabel, found without reading the file
    // (a QSettings made to ask would read it, and a named pipe there would block).
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/%1/%2.conf").arg(kOrganization, kApplication);
}

QString SettingsStore::fileName() const { return settings_->fileName(); }

QString SettingsStore::key(const QString& section, const QString& name) {
    return section.isEmpty() ? name : section + '/' + name;
}

QVariant SettingsStore::value(const QString& key) const {
    QVariant changed;
    bool deleted = false;
    if (changes_.changes(key, &changed, &deleted)) return deleted ? QVariant() : changed;
    return settings_->value(key);
}

QString SettingsStore::readString(const QString& section, const QString& name,
                                  const QString& def) const {
    const QVariant v = value(key(section, name));
    if (!v.isValid()) return def;
    if (v.typeId() != QMetaType::QString) invalidType(name);
    return v.toString();
}

void SettingsStore::writeString(const QString& section, const QString& name,
                                const QString& value) {
    ensureWritable();
    changes_.set(key(section, name), value);
    dirty_ = true;
}

int SettingsStore::readInteger(const QString& section, const QString& name, int def) const {
    bool ok = false;
    const int n = readString(section, name, QString()).toInt(&ok, 10);
    return ok ? n : def;
}

bool SettingsStore::readBool(const QString& section, const QString& name, bool def) const {
    return readInteger(section, name, def ? 1 : 0) != 0;
}

void SettingsStore::writeInteger(const QString& section, const QString& name, int value) {
    writeString(section, name, QString::number(value));
}

void SettingsStore::writeBool(const QString& section, const QString& name, bool value) {
    writeString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

qint64 SettingsStore::valueSize(const QString& name) const {
    const QVariant v = value(name);
    if (!v.isValid()) return -1;
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray().size();
    return v.toString().toUtf8().size() + 1;
}

QByteArray SettingsStore::readBytes(const QString& name) const {
    const QVariant v = value(name);
    if (!v.isValid()) return {};
    if (v.typeId() != QMetaType::QByteArray) invalidType(name);
    return v.toByteArray();
}

void SettingsStore::writeBytes(const QString& name, const QByteArray& bytes) {
    ensureWritable();
    changes_.set(name, bytes);
    dirty_ = true;
}

void SettingsStore::deleteValue(const QString& name) {
    if (!value(name).isValid()) return;
    changes_.remove(name);
    dirty_ = true;
}

void SettingsStore::commit() {
    if (!dirty_) return;
    // The read file's own status says nothing of the save: a file Qt could not parse (random
    // bytes) is read with a format error and rewritten whole all the same.
    if (QString reason; !SaveSettingsFile(fileName(), changes_, &reason)) notSaved(fileName(), reason);
    // The changes stay as the view of what the file now holds: the reader is not read again.
    dirty_ = false;
}

// The file is replaced by a renamed staging file, so both the file (when it exists) and its
// folder must be writable. Checking before each value stops a save that cannot succeed before
// it changes anything, with the reason the system gives.
void SettingsStore::ensureWritable() const {
    const QFileInfo file(fileName());
    int error = writeErrorOf(file.absolutePath());
    if (!error && file.exists()) error = file.isFile() ? writeErrorOf(file.absoluteFilePath()) : EISDIR;
    if (error) notSaved(fileName(), qt_error_string(error));
}
