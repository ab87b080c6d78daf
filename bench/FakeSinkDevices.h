#pragma once
#include "media/GstPlayerDevice.h"

// The window's two devices as the program makes them, into fake sinks: the player (in real
// time, as a sound card takes it) and the slave that measures lengths from headers.
struct FakeSinkDevices {
    static GstPlayerDevice::Options playerOptions() {
        GstPlayerDevice::Options o;
        o.audioSink = "fakesink sync=true";
        return o;
    }
    static GstPlayerDevice::Options slaveOptions() {
        GstPlayerDevice::Options o;
        o.audioSink = "fakesink";
        o.lengthFromHeaders = true;  // as the program's SlavePlayer measures
        return o;
    }
    GstPlayerDevice mplayer{playerOptions()};
    GstPlayerDevice slave{slaveOptions()};
};
