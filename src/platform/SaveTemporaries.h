#pragma once
#include <QString>

// Clean-up after saves that never finished. A file is saved by writing a temporary file beside
// it and renaming that over it (QSaveFile); a process killed in the middle (power loss, SIGKILL,
// a crash) can leave the temporary behind, named after the file: "<name>." followed by six
// letters or digits (".Play.zqVPYd", "Sonabel.conf.qDfpbf"). The settings file is saved through a
// staging file of such a name, which Qt writes through a temporary and a lock of its own
// ("Sonabel.conf.qDfpbf.Xy12ab", "Sonabel.conf.qDfpbf.lock"). The next save of the same file
// removes those, so they do not pile up in the library's folders or beside the settings.
//
// A save of the same file running at that very moment in another process loses its temporary
// and fails with its error message; its file stays whole.

/// Removes the leftover temporaries of `filePath` (regular files only); returns how many.
/// Never throws; what cannot be removed stays.
int RemoveStaleSaveTemporaries(const QString& filePath);
