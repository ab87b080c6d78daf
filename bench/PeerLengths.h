#pragma once
#include <QString>

/// Has Audacious measure the lengths of the `files` media files of `folder` (bench/
/// peer-audacious-lengths) and prints its time beside `ownMs`, the time Sonabel took for the same.
void printPeerLengths(const QString& folder, int files, double ownMs);
