#pragma once
#include <QByteArray>
#include <QString>

// A look at the track chunks of a Standard MIDI File before GStreamer's parser gets it:
// that parser (midiparse of GStreamer 1.22) reads past the end of its buffer when a track
// ends in the middle of an event. Such a file is refused with a clear text instead.

/// Empty when `bytes` is no MIDI file (no "MThd") or its tracks are whole; otherwise what is
/// wrong, for the user ("track 1 ends in the middle of an event").
QString MidiTrackDamage(const QByteArray& bytes);
