#pragma once
#include <QString>

// Which entries may follow the playing one on the device without a gap: files of sound only,
// whose stream the device can join to the one playing. Pictures need their own output set up,
// and a CD track its own device, so they start the ordinary way.

/// Whether the name of `path` says it holds sound only (".MP3", ".WAV", ".FLAC", …; the
/// extension compared whole, whatever its case).
bool IsSoundOnlyFile(const QString& path);
