#pragma once
class QIODevice;

// Lengths that today's containers write into their own headers, read without decoding:
//   FLAC      the total samples and the sample rate of STREAMINFO; when it gives 0, "unknown"
//             (streaming encoders, some rippers), the end of the last frame by the number its
//             header codes, among the file's last 256 KiB;
//   Ogg       the granule position of each stream's last page (Vorbis, Opus, FLAC, Theora),
//             scaled by the rate its first page gives; a page whose checksum fails is not used;
//   MP4/MOV   the duration and time scale of the movie header (mvhd) inside moov;
//   Matroska  (and WebM) the segment's Duration in units of its TimecodeScale;
//   AAC       raw ADTS frames, which hold no total: the frames' own headers, walked through
//             (a few bytes a frame, the file read a MiB at a time).
// Each reads a few headers and, for Ogg and FLAC of no total, the file's last kilobytes: a fraction of a millisecond
// (raw AAC reads its file once).
//
// Every function takes a device open for reading and positioned anywhere; it returns the
// length in ms, or -1 when the file is not of its kind or its headers do not tell (an unknown
// or zero total, a truncated or damaged header). None reads more than a bounded amount.

/// A length in ms from a count of `units` at `perSecond` units a second; -1 when either is
/// zero or the length does not fit an int. Every header reader scales its counts through this,
/// so a header that lies about its size gives no length rather than a wrapped one.
int ScaledMs(unsigned long long units, unsigned long long perSecond);

/// An ID3v2 tag in front of the data (some FLAC and AAC files carry one): the bytes it takes,
/// 0 when there is none.
long long Id3v2Size(QIODevice& file);

int FlacLengthMs(QIODevice& file);
int OggLengthMs(QIODevice& file);
int Mp4LengthMs(QIODevice& file);
int MatroskaLengthMs(QIODevice& file);
int AdtsLengthMs(QIODevice& file);

/// Whether the boxes of an MP4/QuickTime file that TagLib's MP4 reader parses before it reads
/// a tag (every top-level box; inside moov, udta, meta, ilst, trak, mdia, minf, stbl, stsd,
/// moof and traf, their children; the children of each item of ilst) are at most `limit`, nested
/// at most 16 deep: TagLib keeps each in memory. True for a file that is not MP4.
bool Mp4BoxesWithin(QIODevice& file, int limit);

/// Whichever of the above the file's first bytes name; -1 for other files.
int ContainerLengthMs(QIODevice& file);
