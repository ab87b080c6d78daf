#pragma once
#include <QString>

/// Prints the start-up lanes: the window over a current list of `files` entries, a library of
/// files / 5 folders and a last folder of `files` files (`musicDir`), each beside the start-up
/// over empty ones. `root` is a scratch folder.
void runStartUpLanes(const QString& root, const QString& musicDir, int files);
