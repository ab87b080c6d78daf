#pragma once
#include "platform/MediaTags.h"

// Reads the tags of a media file through TagLib, which knows those of MP3 (ID3), FLAC and Ogg
// (Vorbis comments), MP4/M4A, ASF (WMA/WMV), AIFF, WAV, WavPack and more. A file TagLib does
// not read, or cannot open, gives empty tags. Reads the tags only, never the sound.
MediaTags ReadMediaTags(const QString& path);
