#pragma once
#include "platform/SettingsFileSave.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QSettings;

// The per-user settings store: one key ("Kestrane/Sonabel", the file
// ~/.config/Kestrane/Sonabel.conf) with sections of text values and byte values in the key
// itself. Scalars are stored as texts: integers in decimal, booleans as "1"/"0".
//
// Writes are collected and carried out by commit() (also run by the destructor) as one atomic
// replacement of the file (SaveSettingsFile): a complete new file is renamed over it, or it
// stays as it was, so a crash or a full disk leaves the old file whole.
//
// Failures throw SonabelError with the user-facing text:
//   "Failed to create key %s"         the store's folder cannot be created (open; %s is
//                                     the file path, which is what names the key here)
//   "The settings were not saved to %s: %s."  the file cannot be written or replaced (a write
//                                     to a file or folder not writable, or a commit that
//                                     failed); the path and the system's reason ("No space
//                                     left on device", "Read-only file system")
//   "Invalid data type for '%s'"      a value read is not of the type asked for
//   "The settings file ... is not a regular file; ..."  a named pipe, socket or device
//                                     stands in the file's place (open)
class SettingsStore {
public:
    /// Opens the program's key, creating its folder when missing.
    SettingsStore();
    /// Opens the store kept in `filePath` (same format); for tests and tools.
    explicit SettingsStore(const QString& filePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Absolute path of the store's file.
    QString fileName() const;
    /// Path of the program's store file (where the default constructor opens it).
    static QString defaultFileName();

    // Text values in a section (sub-key).
    /// The text of `section`/`name`, or `def` when the section or the value is missing.
    /// Throws "Invalid data type" when the value is stored as something other than text.
    QString readString(const QString& section, const QString& name, const QString& def) const;
    /// Writes a text value, creating the section. Throws "The settings were not saved" when the
    /// file cannot be written.
    void writeString(const QString& section, const QString& name, const QString& value);

    // Scalars over readString/writeString. Text that is not a decimal integer (the empty text
    // too) gives the default; a boolean is true for any non-zero integer.
    int readInteger(const QString& section, const QString& name, int def) const;
    bool readBool(const QString& section, const QString& name, bool def) const;
    void writeInteger(const QString& section, const QString& name, int value);
    void writeBool(const QString& section, const QString& name, bool value);

    // Values in the key itself.
    /// Size of the value in bytes, -1 when missing. A text value counts its UTF-8 bytes plus
    /// a terminating zero.
    qint64 valueSize(const QString& name) const;
    /// The bytes of a byte value ("" when missing). Throws "Invalid data type" for other types.
    QByteArray readBytes(const QString& name) const;
    /// Writes a byte value of exactly these bytes. Throws as writeString() does.
    void writeBytes(const QString& name, const QByteArray& bytes);
    /// Deletes a value; no error when it is missing.
    void deleteValue(const QString& name);

    /// Carries out the pending writes atomically. Throws "The settings were not saved" with the
    /// system's reason when the file cannot be replaced.
    void commit();

private:
    void ensureWritable() const;
    /// The value of `key` as it is to be saved: a change not yet saved, or what was read.
    QVariant value(const QString& key) const;
    static QString key(const QString& section, const QString& name);

    std::unique_ptr<QSettings> settings_;  // the file as read; never written through
    SettingsChanges changes_;
    bool dirty_ = false;
};
