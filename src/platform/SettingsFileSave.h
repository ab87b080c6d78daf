#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// Saving the settings file (Sonabel.conf) whole or not at all; both of its writers (the
// settings store and the window placements) save through here.
//
// QSettings::sync() writes the file through QSaveFile, and Qt 6.4's QSaveFile renames its
// temporary file over the old one even when its last buffered write fell short (a nearly full
// disk, a file-size limit): the settings would be replaced by a truncated file. So the settings
// file is never synced in place. Its new content, the file as it is on disk now with the
// changes applied, is written by Qt into a staging file beside it (SaveTemporaries: a name only
// Sonabel makes, which the next save clears when a killed save leaves it). Qt's own report of that
// write cannot be trusted (after a short write its status is clean), so the staging file is
// read back, under a second such name that Qt has no copy of in memory, and compared with the
// content meant. Only content that reads back whole replaces the settings file, the way every
// whole-file save of the program does (FileReplacement: a staging file flushed to the disk and
// renamed over it); otherwise the staging files are removed and the settings file stays
// exactly as it was.
//
// The lock file QSettings uses ("<name>.lock") keeps two processes from saving at once. A lock
// that names no owner (a save killed before it wrote its owner down) is removed first instead
// of being waited for 30 s; a lock that another live process holds is waited for a few seconds.
//
// A save that fails tells why in the system's words ("No space left on device", "Read-only
// file system"). Qt keeps no error number of a short write nor of a lock it could not make, so
// there the system is asked again: the file that fell short is written on at its end, or a
// staging file is made in the folder, and what that meets is the reason.

struct SettingsChanges {
    QMap<QString, QVariant> values;  // keys set, named as QSettings names them ("Main/KBM")
    QStringList removed;             // keys deleted, each with the keys below it ("Bookmarks")

    /// Records a value, replacing an earlier change of the same key.
    void set(const QString& key, const QVariant& value);
    /// Records a deletion of the key and of every key below it.
    void remove(const QString& key);
    /// The change recorded for `key`: set (value valid), deleted (`deleted` true), or none.
    bool changes(const QString& key, QVariant* value, bool* deleted) const;
};

/// Applies `changes` to the settings file at `filePath` (a symbolic link is followed) and
/// replaces it with the complete result. Returns false when it could not: the file is then as
/// it was before the call and nothing is left beside it, and `reason` (when given) says why.
bool SaveSettingsFile(const QString& filePath, const SettingsChanges& changes,
                      QString* reason = nullptr);

/// Removes "<filePath>.lock" when it names no owner; used before any read or write that takes
/// the settings lock.
void RemoveOwnerlessSettingsLock(const QString& filePath);
