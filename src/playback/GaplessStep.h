#pragma once
#include <QString>

// Which entries may follow the playing one on the device without a gap: files of sound only,
// whose stream the device can join to the one playing. Pictures need their own output set up,
// and a CD track its own device, so they start the ordinary way.

/// Whether the extension of `path` names a media format of sound only (MediaFileTypes()
/// without pictures: ".MP3", ".WAV", ".FLAC", …).
bool IsSoundOnlyFile(const QString& path);
