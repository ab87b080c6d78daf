#pragma once
class QIODevice;

// Lengths of the chunked sample formats from the chunks that state them, without decoding:
//   WAV   (RIFF WAVE) the byte rate of "fmt " and the size of "data";
//   AIFF  (and AIFF-C) the sample frames and sample rate of "COMM";
//   ASF   (WMA, WMV) the play duration less the preroll of the header's File Properties object.
// The chunks (ASF: objects) before those are stepped over by their sizes, 64-bit, at most
// MaxChunksWalked of them: a file of millions of empty chunks costs no more than one of a few,
// and a size near 4 GiB never wraps the walk back onto itself.
//
// Each takes a device open for reading and positioned anywhere; it returns the length in ms,
// or -1 when the file is not of its kind or its chunks do not tell (no rate, no such chunk
// within the walk, a length that does not fit an int).

/// Chunks a reader steps over before it gives up: real files carry a handful.
constexpr int MaxChunksWalked = 4096;

int WaveLengthMs(QIODevice& file);
int AiffLengthMs(QIODevice& file);
int AsfLengthMs(QIODevice& file);

/// Whether a RIFF (WAV) or FORM (AIFF) file holds at most MaxChunksWalked chunks at its top
/// level, and an ASF header declares at most that many objects: TagLib lists every one in
/// memory before it reads a tag. True for any other file.
bool ChunksWithinWalk(QIODevice& file);

/// Whether an APE tag at the end of the file (before an ID3v1 tag, if any: MP3, WavPack,
/// Monkey's Audio, Musepack) declares at most MaxChunksWalked items: TagLib keeps each in
/// memory, and reads the tag to learn a WavPack file's length too. True for a file without one.
bool ApeTagItemsWithin(QIODevice& file);
