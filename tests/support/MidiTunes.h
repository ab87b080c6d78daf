#pragma once
#include <QByteArray>
#include <QString>

#include <vector>

// Standard MIDI Files written byte by byte for tests: tracks of events at absolute ticks, tempo
// changes among them, and the tunes the tests play (one organ chord held from the first tick to
// the last, so the sound lasts exactly as long as the file).
namespace MidiTunes {

struct Event {
    long long tick = 0;
    QByteArray bytes;  // a channel message, or a meta event (FF type length data) whole
};
using Track = std::vector<Event>;

struct Tune {
    int format = 1;
    int division = 480;  // ticks a quarter note; a negative value is written as SMPTE as it is
    std::vector<Track> tracks;
};

/// A set-tempo meta event of `usPerQuarter` microseconds a quarter note.
QByteArray tempo(int usPerQuarter);
/// The file: each track's events in order of their ticks, each track closed by an end of track
/// at its last event's tick.
QByteArray bytesOf(const Tune& tune);

/// A tempo change at `beat`.
struct Change {
    double beat;
    int usPerQuarter;
};
/// A tune of `beats` quarter notes that holds an organ chord throughout. Format 0 puts the
/// changes into its one track; format 1 into the first track (`inLaterTrack` false) or into
/// the track of the chord (`inLaterTrack`), leaving the first track empty. With `strikeEvery`
/// (in beats) the chord is struck anew at each such step, so it sounds from wherever play starts.
Tune heldChord(int format, double beats, const std::vector<Change>& changes, bool inLaterTrack = false,
               double strikeEvery = 0);
/// The length of such a tune in ms, by its changes (120 beats a minute before the first).
double lengthMs(double beats, const std::vector<Change>& changes);

/// Writes `bytes` to `path`; throws std::runtime_error when it cannot.
void write(const QString& path, const QByteArray& bytes);

}  // namespace MidiTunes
