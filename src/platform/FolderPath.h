#pragma once
#include <QString>

// The form of folder paths throughout the browser: absolute, in the real case of the disk,
// ending with "/"; "?" stands for no folder.
namespace FolderPath {

inline const QString None = QStringLiteral("?");

/// `typed` as an absolute folder path ending with "/" (".", ".." and doubled "/" folded away),
/// or the empty text when it is "?", empty or not absolute. Does not touch the disk.
QString normalize(const QString& typed);

/// The real path of the existing folder that `path` names: each level is taken as written
/// when a folder of that exact name exists, else the one folder whose name matches it without
/// regard to case. Returns the empty text when a level is missing or matched by several
/// folders, or when `path` is not absolute. Symbolic links to folders count as folders and
/// are kept as written (not resolved). The result ends with "/".
QString resolveCase(const QString& path);

}  // namespace FolderPath
