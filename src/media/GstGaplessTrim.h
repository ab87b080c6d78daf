#pragma once
#include "media/GaplessTrim.h"

#include <memory>
#include <mutex>
#include <optional>

typedef struct _GstElement GstElement;

// Cuts the encoder's delay and padding off the decoded sound of each stream that declares
// them (iTunSMPB), on the way into the audio sink: the samples before `delay` and after
// `delay + samples` never reach it, and the stream's segment starts at its first kept
// sample, so a stream that follows another without a gap joins it without a hole. Positions
// count from the recording's first sample, and a seek to one reaches that sample.
//
// The window is placed on the stream's own timestamps (the decoder's sample positions), so a
// demuxer that already cut the priming by the file's edit list leaves nothing to cut twice.
struct GaplessTrimHandOver {
    std::mutex mutex;
    /// The trim of the stream that starts next in the sink (set at an open and when a file is
    /// handed over); taken at that stream's start. guarded by mutex
    std::optional<GaplessTrim> forNextStream;
    bool nextStreamSet = false;  // guarded by mutex

    /// The next stream to start plays with `trim` (none: as decoded).
    void setForNextStream(std::optional<GaplessTrim> trim);
    void clear();
};

/// Installs the cut on the sink pad of `audioSink` (a bin with a sink pad, as playbin's
/// "audio-sink").
void InstallGaplessTrim(GstElement* audioSink, const std::shared_ptr<GaplessTrimHandOver>& handOver);
