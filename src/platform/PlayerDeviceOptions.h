#pragma once
#include <QString>

// How a player device is set up when it is made.
struct PlayerDeviceOptions {
    /// The audio sink as a gst-launch description: "autoaudiosink" for the system's default
    /// output, "fakesink sync=true" for a null sink that still runs in real time.
    QString audioSink = QStringLiteral("autoaudiosink");
    /// Decoded pictures are delivered through the device's frameReady signal; otherwise they
    /// are dropped.
    bool deliverFrames = false;
    /// An open of a file whose headers give its length (WAV, MP3, MP2) only reads them; the
    /// decoder is set up when something more than the length is asked for. For the length
    /// measurement, which opens thousands of files.
    bool lengthFromHeaders = false;
    /// The CD for DeviceType::CDAudio: a drive or a .cue image; empty = default drive.
    QString cdSource;
};
