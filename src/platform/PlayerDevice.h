#pragma once
#include "platform/MediaTags.h"

#include <QObject>
#include <QString>

// Which device an open goes to.
enum class DeviceType {
    AutoSelect,  // decode by content
    WaveAudio,   // a RIFF wave file, whatever its extension
    CDAudio,     // the default CD drive, opened without a file name
};

// The device's mode, in the order the player state machine knows them.
enum class DeviceMode { NotReady, Stopped, Playing, Recording, Seeking, Paused, Open };

// A player device: exactly the operations the player and the length measurement use.
// Positions and lengths are milliseconds (after setTimeFormatMs, which every open is followed
// by). Every operation that needs an open device throws SonabelError when none is open.
class PlayerDevice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PlayerDevice() override = default;

    virtual void setFileName(const QString& path) = 0;
    /// The file the next open opens (and, after it, the file open); empty for a CD.
    virtual QString fileName() const = 0;
    virtual void setDeviceType(DeviceType type) = 0;
    /// The next command returns at once and posts one completion notice (signal notify()).
    virtual void requestNotify() = 0;
    /// Closes whatever is open, then opens FileName (or the CD). Synchronous. On failure throws
    /// SonabelError with the device's own error text and stays closed.
    virtual void open() = 0;
    virtual void setTimeFormatMs() = 0;
    /// Plays from the current position to the end and returns at once. No rewind at the end.
    virtual void play() = 0;
    /// Pauses a playing device, resumes a paused one; nothing in other modes.
    virtual void pause() = 0;
    /// Stops playing and waits until done.
    virtual void stop() = 0;
    /// Closes the device; nothing happens when none is open.
    virtual void close() = 0;
    virtual int position() const = 0;
    /// Moves to `ms` and waits; a device that was playing is left stopped there.
    virtual void seek(int ms) = 0;
    virtual int length() const = 0;
    /// CD only: where track n (from 1) starts on the disc, and how long it is.
    virtual int trackPosition(int track) const = 0;
    virtual int trackLength(int track) const = 0;
    /// Stopped after the end of the stream; NotReady when nothing is open.
    virtual DeviceMode mode() const = 0;
    /// The disc identity of the default CD drive as decimal text; not a number when there is
    /// no drive or no disc.
    virtual QString cdIdentity() = 0;
    /// Whether the open file bears pictures (also when they cannot be decoded).
    virtual bool hasVideo() const { return false; }
    /// The CD the device plays from for DeviceType::CDAudio (a drive or a .cue image); empty
    /// for the default drive.
    virtual QString cdSource() const { return {}; }
    /// The file to play on without a gap when the open file's stream ends (empty: none; the
    /// device then ends as it always did). What was handed last counts; the device asks for it
    /// shortly before the end. A device that cannot play on ignores it.
    virtual void setNextFile(const QString& path) { (void)path; }
    /// The tags of the open file (empty for a CD, and while nothing is open).
    virtual MediaTags tags() const { return {}; }

    /// Reads a file's length in ms from its headers alone, or -1 when they do not tell.
    using HeaderLengthReader = int (*)(const QString& path);
    /// The reader this device's opens use to measure lengths without decoding: a plain
    /// function that keeps no shared state, so many threads may call it at once (the length
    /// measurement runs it on a pool of workers). Null when the device has none; then only
    /// open() and length() measure. Asked on the device's thread.
    virtual HeaderLengthReader headerLengthReader() { return nullptr; }

signals:
    /// The completion notice asked for by requestNotify().
    void notify();
    /// hasVideo() changed: after an open of a picture-bearing file, and at close.
    void videoChanged(bool hasVideo);
    /// The stream of the open file or CD ended, or failed while playing: mode() is Stopped.
    /// Told after the operation that was running returned, never from inside one.
    void ended();
    /// The file handed with setNextFile began to play where the last one ended: it is the
    /// open file now (fileName(), length(), position() from 0).
    void nextStarted();
};
