#pragma once
#include <QtGlobal>

#include <functional>

// The events of one track of a Standard MIDI File, as the readers of MIDI files walk them: delta
// times, running status, channel messages, meta and system-exclusive events. One walker, so the
// check of a file's tracks and its tempo map read its events by the same rules.

/// A meta event of a track: its tick from the track's start, its type and its data.
struct MidiMetaEvent {
    long long tick = 0;
    quint8 type = 0;
    const char* data = nullptr;
    quint32 length = 0;
};

/// Walks the track body of `size` bytes at `p`. `onMeta` hears each meta event and returns
/// false to end the walk there (the end-of-track event, say). False when an event runs past the
/// body's end or is none a file may hold. `endTick`, when given, gets the tick of the last
/// event walked.
bool WalkMidiTrack(const char* p, qsizetype size,
                   const std::function<bool(const MidiMetaEvent&)>& onMeta,
                   long long* endTick = nullptr);
