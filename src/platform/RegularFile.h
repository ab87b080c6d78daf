#pragma once
#include <QString>

class QFile;

// Opening files that outside input names (a folder's entries, a play list's paths, the
// settings file) without blocking. open(2) of a named pipe waits for a writer and a device
// may wait for its hardware; only a regular file is opened here, and never with a wait.

/// Opens `path` read-only into `file` when it is a regular file (symbolic links followed).
/// False otherwise, with the reason in `why` ("is not a regular file" or the system's text).
bool OpenRegularFile(QFile& file, const QString& path, QString* why = nullptr);

/// True when `path` names something that exists and is not a regular file or a folder: a
/// named pipe, a socket or a device. Never opens it.
bool IsSpecialFile(const QString& path);
