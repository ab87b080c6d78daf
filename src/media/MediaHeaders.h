#pragma once
#include <QString>

// Lengths read from a file's own headers, without decoding: WAV, AIFF and ASF (WMA, WMV) from
// their chunks and objects (ChunkFileLengths.h); an AAC file in MP4 from its iTunSMPB item (the
// recording without the encoder's delay and padding, MediaTagReader.h), other FLAC, Ogg,
// MP4/QuickTime, Matroska/WebM and raw AAC from their own headers (ContainerLengths.h); MPEG
// audio (MP3, MP2) from its Xing/VBRI header or its frame headers (MpegAudioLength.h); Standard
// MIDI Files from their tempo map (MidiTempoMap.h); WavPack through TagLib. Only regular files
// are read. Takes a fraction of a millisecond a file. Anything else is left to the device's own
// query.

/// The length the file declares, in ms, or -1 when its headers do not tell (another format,
/// damaged, a length that does not fit). The one answer to that question: the background
/// measurement and the device's open both ask here, so a file never has two lengths.
/// Runs on many threads at once (the background length measurement): every reader opens its
/// own file and objects and keeps no shared state.
int HeaderLengthMs(const QString& path);
