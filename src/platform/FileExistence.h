#pragma once
#include <QString>

#include <vector>

/// For each path, whether something exists there (a file or a folder, symbolic links followed):
/// the answer of QFileInfo::exists. Paths that share a folder are answered from one listing of
/// that folder, which takes far fewer system calls than asking for every path on its own; a
/// play list of thousands of entries in a few folders is checked in a few milliseconds.
std::vector<bool> ExistingPaths(const std::vector<QString>& paths);
