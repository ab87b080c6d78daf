#pragma once
#include "platform/MediaTags.h"

// Reads the tags of a media file through TagLib, which knows those of MP3 (ID3), FLAC and Ogg
// (Vorbis comments), MP4/M4A, ASF (WMA/WMV), AIFF, WAV, WavPack and more. A file TagLib does
// not read, or cannot open, gives empty tags, as does a RIFF, AIFF, ASF or MP4 file of more
// chunks, objects or boxes than real files hold, or an APE tag of more items (TagLib would list them all in memory). Reads the tags only,
// never the sound.
MediaTags ReadMediaTags(const QString& path);

#include "media/GaplessTrim.h"
/// The encoder's delay and padding an MP4 file's iTunSMPB item declares, with the sample rate
/// of its sound; nothing for a file that is no MP4 or has no such item (or a malformed one).
std::optional<GaplessTrim> ReadGaplessTrim(const QString& path);
