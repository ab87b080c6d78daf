#pragma once
#include <QString>

class QIODevice;

// The length of an MPEG audio file (MP3, MP2, MP1) from its own headers, without decoding:
// from the Xing/Info or VBRI header of the first frame when it has one and the file holds all
// it promises, otherwise by walking the frame headers from the first frame to the last. Reads
// only headers, and a bounded stretch when it looks for the first frame; bytes alone, so it
// reads any device open for reading.

/// Largest ID3v2 tag the program accepts before the sound; a larger one (or one past the end
/// of the file) is refused before GStreamer reads it into memory.
constexpr qint64 MaxId3v2TagBytes = 32 * 1024 * 1024;

/// Bytes of the ID3v2 tags at the start of `file` (0 when it has none); -1 when a tag
/// declares more than MaxId3v2TagBytes or more than the file holds.
qint64 Id3v2TagsBytes(QIODevice& file);

/// Why the tags at the start of an open file keep it from being played, or "" when nothing does.
QString Id3v2TagProblem(QIODevice& file);

/// The length in ms, or -1 when the file holds no MPEG audio frames where they belong.
int MpegAudioLengthMs(QIODevice& file);
