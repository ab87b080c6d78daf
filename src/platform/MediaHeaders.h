#pragma once
#include <QString>

// Lengths read from a file's own headers, without decoding: RIFF wave files from their
// format and data chunks; FLAC, Ogg, MP4/QuickTime, Matroska/WebM and raw AAC from their own
// headers (ContainerLengths.h); MPEG audio (MP3, MP2) from its Xing/VBRI header or its frame
// headers (MpegAudioLength.h); Standard MIDI Files from their tempo map (MidiTempoMap.h); ASF (WMA, WMV), AIFF and WavPack through TagLib. Only regular
// files are read. Takes a fraction of a millisecond a file. Anything
// else is left to the device's own query.

/// The file's length in ms, or -1 when its headers do not tell (another format, damaged).
/// Runs on many threads at once (the background length measurement): every reader opens its
/// own file and objects and keeps no shared state.
int HeaderLengthMs(const QString& path);
