#pragma once
#include "media/GstHandle.h"

// The audio output of a pipeline keeps one format from its first stream on, so a stream that
// follows without a gap in another format (a 24-bit FLAC after a float wave file, Opus at
// 48 kHz after MP3 at 44.1) does not make the sink renegotiate, which a sound server answers
// with a silence and a stopped clock. Every stream is converted and resampled to that format
// before the sink; a stream already in it passes through untouched.

/// A bin with a sink pad that carries the sound into `sink` in one format: F32 (it holds any
/// decoder's samples) at the first stream's rate (44.1 kHz at least) with the first stream's
/// channels (two at least), as near as `sink` takes. A later stream with more channels widens
/// the output (a renegotiation, but no channel lost); the rate never changes.
gsth::Element MakeSteadyAudioOutput(gsth::Element sink);

/// The output format for a stream of `stream` caps when the output has `current` (nullptr:
/// this is the first stream) and the sink takes `sinkTakes`. Fixed caps; `current` itself
/// (a new reference) when it stays.
gsth::Caps SteadyOutputCaps(GstCaps* stream, GstCaps* current, GstCaps* sinkTakes);
