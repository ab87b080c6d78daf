#include "media/GstGaplessTrim.h"

#include "media/GstHandle.h"

#include <gst/audio/audio.h>

#include <QtGlobal>

#include <atomic>
#include <optional>
#include <utility>

namespace {
// The streaming thread's own: the window of the stream in the sink, the sound's format, and
// the running time the cuts took away.
struct TrimState {
    explicit TrimState(std::shared_ptr<GaplessTrimHandOver> from) : handOver(std::move(from)) {}
    std::shared_ptr<GaplessTrimHandOver> handOver;
    bool active = false;
    GstClockTime startNs = 0, stopNs = 0;  // the kept samples, on the stream's timestamps
    GstAudioInfo info{};
    bool haveInfo = false;
    // Upstream, each stream that follows another without a gap starts at the running time
    // where the one before ended as it was decoded; what was cut off it has to come off there.
    GstClockTime shift = 0;                    // the running time the earlier streams lost
    std::optional<GstSegment> given, trimmed;  // the latest segment of this stream, both ways
    GstClockTime givenEnd = GST_CLOCK_TIME_NONE;  // the end of its last buffer as decoded
    /// What the demuxer's stream time is ahead of the recording's position (0: as decoded);
    /// written by the streaming thread, read by a seek's.
    std::atomic<gint64> seekLeadNs{0};
};

// The running time the cut took off the stream that is ending: its start and its end.
GstClockTime CutOfStream(const TrimState& state) {
    if (!state.active || !state.given || !state.trimmed) return 0;
    const GstClockTime startCut = state.trimmed->start - state.given->start;
    GstClockTime end = state.given->stop;
    if (!GST_CLOCK_TIME_IS_VALID(end)) end = state.givenEnd;
    const GstClockTime endCut =
        GST_CLOCK_TIME_IS_VALID(end) && end > state.trimmed->stop ? end - state.trimmed->stop : 0;
    return startCut + endCut;
}

void TakeStreamTrim(TrimState& state) {
    state.shift += CutOfStream(state);
    state.given.reset();
    state.trimmed.reset();
    state.givenEnd = GST_CLOCK_TIME_NONE;
    std::optional<GaplessTrim> trim;
    {
        std::lock_guard lock(state.handOver->mutex);
        if (state.handOver->nextStreamSet) trim = std::exchange(state.handOver->forNextStream, std::nullopt);
        state.handOver->nextStreamSet = false;
    }
    state.active = trim && trim->sampleRate > 0;
    state.seekLeadNs = 0;
    if (!state.active) return;
    state.startNs = gst_util_uint64_scale(guint64(trim->delay), GST_SECOND, guint64(trim->sampleRate));
    state.stopNs = gst_util_uint64_scale(guint64(trim->delay + trim->samples), GST_SECOND,
                                         guint64(trim->sampleRate));
}

// The segment begins at the first kept sample and ends after the last, so the stream's
// running time starts with its first kept sample (its stream time is kept: positions count
// from the recording's first sample); and it starts where the stream before it ended as cut.
GstEvent* AdjustedSegment(GstEvent* event, TrimState& state) {
    const GstSegment* given = nullptr;
    gst_event_parse_segment(event, &given);
    if (!given || given->format != GST_FORMAT_TIME) return nullptr;
    GstSegment segment = *given;
    if (state.active) {
        if (segment.start < state.startNs) segment.start = state.startNs;
        if (!GST_CLOCK_TIME_IS_VALID(segment.stop) || segment.stop > state.stopNs) segment.stop = state.stopNs;
        if (segment.stop < segment.start) segment.stop = segment.start;
        if (segment.position < segment.start) segment.position = segment.start;
        // The recording's position: its first kept sample is 0, whatever time the demuxer
        // gave (an edit list may have made its stream time count from there already).
        segment.time = segment.start - state.startNs;
        state.seekLeadNs = gint64(given->time) - gint64(given->start) + gint64(state.startNs);
        state.given = *given;
        state.trimmed = segment;
    }
    if (state.shift == 0 && !state.active) return nullptr;
    segment.base -= qMin(segment.base, state.shift);
    GstEvent* adjusted = gst_event_new_segment(&segment);
    gst_event_set_seqnum(adjusted, gst_event_get_seqnum(event));
    return adjusted;
}

GstPadProbeReturn OnEvent(GstPadProbeInfo* info, TrimState& state) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_STREAM_START:
        TakeStreamTrim(state);
        break;
    case GST_EVENT_CAPS: {
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        state.haveInfo = caps && gst_audio_info_from_caps(&state.info, caps);
        break;
    }
    case GST_EVENT_FLUSH_STOP: {
        gboolean resetTime = FALSE;
        gst_event_parse_flush_stop(event, &resetTime);
        if (resetTime) state.shift = 0;  // running time starts again from 0
        break;
    }
    case GST_EVENT_SEGMENT:
        if (GstEvent* adjusted = AdjustedSegment(event, state)) {
            gst_event_unref(event);
            GST_PAD_PROBE_INFO_DATA(info) = adjusted;
        }
        break;
    default:
        break;
    }
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn OnBuffer(GstPadProbeInfo* info, TrimState& state) {
    if (!state.active || !state.haveInfo || GST_AUDIO_INFO_RATE(&state.info) <= 0) return GST_PAD_PROBE_OK;
    GstSegment window;
    gst_segment_init(&window, GST_FORMAT_TIME);
    window.start = state.startNs;
    window.stop = state.stopNs;
    GstBuffer* in = GST_PAD_PROBE_INFO_BUFFER(info);
    if (GST_BUFFER_PTS_IS_VALID(in) && GST_BUFFER_DURATION_IS_VALID(in))
        state.givenEnd = GST_BUFFER_PTS(in) + GST_BUFFER_DURATION(in);
    GstBuffer* out = gst_audio_buffer_clip(gst_buffer_ref(in), &window, GST_AUDIO_INFO_RATE(&state.info),
                                           GST_AUDIO_INFO_BPF(&state.info));
    if (!out) return GST_PAD_PROBE_DROP;  // wholly outside: the pad drops its own reference
    gst_buffer_unref(in);  // our extra reference, or the pad's to a buffer replaced by `out`
    GST_PAD_PROBE_INFO_DATA(info) = out;
    return GST_PAD_PROBE_OK;
}

// A seek names the recording's position; the demuxer takes its own stream time.
GstPadProbeReturn OnSeek(GstPadProbeInfo* info, TrimState& state) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    const gint64 lead = state.seekLeadNs;
    if (GST_EVENT_TYPE(event) != GST_EVENT_SEEK || lead == 0) return GST_PAD_PROBE_OK;
    gdouble rate = 1;
    GstFormat format = GST_FORMAT_UNDEFINED;
    GstSeekFlags flags{};
    GstSeekType startType{}, stopType{};
    gint64 start = 0, stop = 0;
    gst_event_parse_seek(event, &rate, &format, &flags, &startType, &start, &stopType, &stop);
    if (format != GST_FORMAT_TIME || startType != GST_SEEK_TYPE_SET || start < 0) return GST_PAD_PROBE_OK;
    GstEvent* moved = gst_event_new_seek(rate, format, flags, startType, qMax<gint64>(0, start + lead),
                                         stopType, stop);
    gst_event_set_seqnum(moved, gst_event_get_seqnum(event));
    gst_event_unref(event);
    GST_PAD_PROBE_INFO_DATA(info) = moved;
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn OnData(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& state = *static_cast<TrimState*>(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_UPSTREAM) return OnSeek(info, state);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) return OnBuffer(info, state);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) return OnEvent(info, state);
    return GST_PAD_PROBE_OK;
}
}  // namespace

void GaplessTrimHandOver::setForNextStream(std::optional<GaplessTrim> trim) {
    std::lock_guard lock(mutex);
    forNextStream = trim;
    nextStreamSet = true;
}

void GaplessTrimHandOver::clear() {
    std::lock_guard lock(mutex);
    forNextStream.reset();
    nextStreamSet = false;
}

void InstallGaplessTrim(GstElement* audioSink, const std::shared_ptr<GaplessTrimHandOver>& handOver) {
    gsth::Pad pad(gst_element_get_static_pad(audioSink, "sink"));
    if (!pad) return;
    gst_pad_add_probe(pad.get(), GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                      GST_PAD_PROBE_TYPE_EVENT_UPSTREAM),
                      OnData, new TrimState{handOver}, [](gpointer data) { delete static_cast<TrimState*>(data); });
}
