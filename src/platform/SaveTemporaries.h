#pragma once
#include <QString>

// The staging files of Sonabel's saves. A file is saved by writing a new file beside it and
// renaming that over it; a process killed in the middle (power loss, SIGKILL, a crash) leaves
// the new file behind. Its name is one only Sonabel makes, hidden and marked as a save:
//     ".<name>.sonabel-save-" and six lower-case letters or digits
// (".Sonabel.conf.sonabel-save-k3x9q0" beside "Sonabel.conf"). The settings file's staging
// file is written by Qt, through a temporary and a lock of its own named after it ("<staging>."
// and six letters or digits, "<staging>.lock"). The next save of the same file removes exactly
// these, so they do not pile up in the library's folders or beside the settings, and never a
// file of any other name: "Sonabel.conf.backup" or ".Play.before" is the user's copy.
//
// Earlier versions staged saves under "<name>." and six letters or digits, which is also how
// people name copies; such files are left alone.

/// A new, empty staging file for a save of `filePath`, open for writing (fd), created with
/// mode 0666 less the umask. On failure fd is -1 and error the system's error number.
struct SaveTemporary {
    QString path;
    int fd = -1;
    int error = 0;
};
SaveTemporary CreateSaveTemporary(const QString& filePath);

/// Whether `name` (a name in the folder of the file named `fileName`) is a leftover of a save
/// of that file: a staging file, or Qt's temporary or lock of one.
bool IsSaveLeftoverOf(const QString& fileName, const QString& name);

/// Removes the leftovers of saves of `filePath` (regular files only); returns how many.
/// Never throws; what cannot be removed stays.
int RemoveStaleSaveTemporaries(const QString& filePath);
