#pragma once
#include <QString>

// Copying and moving one file without ever losing data. Each call either succeeds fully or
// leaves the source file whole and the destination as it was (the work is done in a temporary
// file beside the destination, which takes the destination's name only when complete).
// Moves across file systems copy, then remove the source. Paths are decoded losslessly
// (FileNames.h): names that are not UTF-8 are copied and moved as they are.
namespace FileTransfer {

/// Copies `source` to `destination`; with `replace` an existing destination is replaced, else
/// an existing destination makes the call fail. Returns an empty text on success, else why not.
QString copyFile(const QString& source, const QString& destination, bool replace);
/// Moves `source` to `destination`, with `replace` as for copyFile.
QString moveFile(const QString& source, const QString& destination, bool replace);
/// True when both paths name the same existing file (also through links).
bool sameFile(const QString& a, const QString& b);

}  // namespace FileTransfer
