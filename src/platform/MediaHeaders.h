#pragma once
#include <QString>

// Lengths read from a file's own headers, without decoding: RIFF wave files from their
// format and data chunks, MPEG audio (MP3, MP2) through TagLib, which also knows files
// without a Xing header. Takes a fraction of a millisecond a file.

/// The file's length in ms, or -1 when its headers do not tell (another format, damaged).
/// Runs on many threads at once (the background length measurement): every reader opens its
/// own file and objects and keeps no shared state.
int HeaderLengthMs(const QString& path);
