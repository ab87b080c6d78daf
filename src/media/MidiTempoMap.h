#pragma once
#include <QByteArray>

#include <optional>
#include <vector>

class QIODevice;

// The timing of a Standard MIDI File as its own tracks give it: the ticks a quarter note of its
// header, every tempo change of every track (a tempo set in any track holds for all of them,
// from its tick on, as a sequencer plays them), and the tick at which the last track ends.
// GStreamer's MIDI parser times a whole file by one tempo; this is what both the length and the
// player (FluidMidiSource) go by.
//
// Files timed in SMPTE frames (a negative division) run at a fixed number of ticks a second,
// whatever tempo they set. Format 2 files are timed as their tracks are played: side by side.
struct MidiTempoMap {
    struct Change {
        long long tick = 0;
        int usPerQuarter = 500000;
    };
    int ticksPerQuarter = 0;    // 0 for SMPTE timing
    double ticksPerSecond = 0;  // SMPTE timing only
    std::vector<Change> changes;  // in order of their ticks; 120 beats a minute before the first
    long long endTick = 0;        // the last event of the longest track (its end of track)
    int trackCount = 0;           // the track chunks found whole

    /// Milliseconds from the start to `tick`.
    double msAt(long long tick) const;
    /// The tick played at `ms` (the nearest).
    long long tickAt(double ms) const;
    /// The length in ms (bounded by INT_MAX).
    int lengthMs() const;
};

/// The tempo map of the file `bytes` hold, or nothing when they are no Standard MIDI File, its
/// division is 0, it has no track or a track is cut short or ends in the middle of an event.
/// Reads every event once: linear in the size.
std::optional<MidiTempoMap> ReadMidiTempoMap(const QByteArray& bytes);

/// The largest MIDI file read (the largest known are a few MiB).
constexpr long long MaxMidiFileBytes = 16 * 1024 * 1024;

/// The length of the MIDI file `file` holds (read from its start, at most MaxMidiFileBytes), in
/// ms; -1 when it is none or its tracks are damaged (see ReadMidiTempoMap).
int MidiLengthMs(QIODevice& file);
