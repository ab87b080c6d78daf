#pragma once
#include <QString>

typedef struct _GstElement GstElement;

// Standard MIDI Files timed in ticks a quarter note play through libfluidsynth's own MIDI
// player, which follows the file's tempo map, rendering into an appsrc that playbin takes as
// its source ("appsrc://"): the sound goes through the same audio sink as every file's.
// GStreamer's midiparse, which plays a whole file at one tempo, is left out. The stream is the
// tempo map's length long (MidiTempoMap), seeks go to the tick of their time, and the
// controllers and programs set before it hold there. Files timed in SMPTE frames, which have no
// tempo to follow, and which fluidsynth's player does not read, keep GStreamer's parser.

/// Whether `path` is a MIDI file this source plays (a regular file starting with "MThd", of
/// ticks a quarter note).
bool IsFluidMidiFile(const QString& path);

/// When `path` is such a file: reads it, loads the General MIDI soundfont, makes `playbin` play
/// it from an appsrc and returns true. False for other files. Throws SonabelError when the file
/// cannot be read or no soundfont is installed.
bool InstallFluidMidiSource(GstElement* playbin, const QString& path);
