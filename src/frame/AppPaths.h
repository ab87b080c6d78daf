#pragma once
#include <QString>

// Where the program keeps its files on Linux.
namespace AppPaths {
/// The library root: "PlayList/" beside the program file when that folder exists (a portable
/// install), else the per-user data folder + "/PlayList/". Absolute, ending with "/".
QString playListDir(const QString& programDir);
/// Base folder of cdplayer.ini: the per-user data folder, without a trailing "/".
QString windowsDir();
/// The folder of the running program file, ending with "/".
QString programDir();
}  // namespace AppPaths
