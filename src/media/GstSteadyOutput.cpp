#include "media/GstSteadyOutput.h"

#include "platform/Error.h"

#include <gst/audio/audio.h>

#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace {
// Below these the output is not set by a first stream (a voice memo at 8 kHz mono would
// otherwise take the music after it down with it).
constexpr int LeastRate = 44100;
constexpr int LeastChannels = 2;
// The sample formats of the output, best first: F32 holds every 24-bit integer and every float
// sample exactly; the others only for a sink that takes no F32.
constexpr const char* Formats[] = {"F32LE", "S32LE", "S24_32LE", "S24LE", "S16LE"};

// Fixed to the channels' positions too: a decoder that leaves them out (mono, Vorbis) would
// otherwise give caps that differ, and the sink would renegotiate all the same.
gsth::Caps RawCaps(const char* format, int rate, int channels) {
    return gsth::Caps(gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, format, "layout",
                                          G_TYPE_STRING, "interleaved", "rate", G_TYPE_INT, rate,
                                          "channels", G_TYPE_INT, channels, "channel-mask", GST_TYPE_BITMASK,
                                          gst_audio_channel_get_fallback_mask(channels), nullptr));
}

gsth::Caps Ref(GstCaps* caps) {
    return gsth::Caps(caps ? gst_caps_ref(caps) : nullptr);
}

gsth::Caps WithFormat(const char* format) {
    return gsth::Caps(gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, format, "layout", G_TYPE_STRING,
                                          "interleaved", nullptr));
}

// What `takes` (not empty; taken) has nearest to `rate` and `channels`, fixed.
gsth::Caps Nearest(GstCaps* takes, int rate, int channels) {
    GstCaps* nearest = gst_caps_truncate(takes);
    GstStructure* s = gst_caps_get_structure(nearest, 0);
    gst_structure_fixate_field_nearest_int(s, "rate", rate);
    gst_structure_fixate_field_nearest_int(s, "channels", channels);
    nearest = gst_caps_fixate(nearest);
    s = gst_caps_get_structure(nearest, 0);
    int fixedChannels = 0;
    if (gst_structure_get_int(s, "channels", &fixedChannels) && fixedChannels > 1 &&
        !gst_structure_has_field(s, "channel-mask"))
        gst_structure_set(s, "channel-mask", GST_TYPE_BITMASK, gst_audio_channel_get_fallback_mask(fixedChannels),
                          nullptr);
    return gsth::Caps(nearest);
}

// `rate` and `channels` in the first of `formats` the sink takes so; else the first of them it
// takes at all, at its rate and channels nearest to those; else whatever sound it takes.
gsth::Caps FitToSink(int rate, int channels, const std::vector<const char*>& formats, GstCaps* sinkTakes) {
    for (const char* format : formats) {
        gsth::Caps fits(gst_caps_intersect(RawCaps(format, rate, channels).get(), sinkTakes));
        if (!gst_caps_is_empty(fits.get())) return gsth::Caps(gst_caps_fixate(fits.release()));
    }
    for (const char* format : formats) {
        gsth::Caps fits(gst_caps_intersect(sinkTakes, WithFormat(format).get()));
        if (!gst_caps_is_empty(fits.get())) return Nearest(fits.release(), rate, channels);
    }
    gsth::Caps anyRaw(gst_caps_from_string("audio/x-raw, layout=(string)interleaved"));
    gsth::Caps raw(gst_caps_intersect(sinkTakes, anyRaw.get()));
    // A sink that takes no sound at all refuses this as it would any stream, and says so.
    if (gst_caps_is_empty(raw.get())) return RawCaps(formats.front(), rate, channels);
    return Nearest(raw.release(), rate, channels);
}

// The streaming thread's own (caps events on one pad are serialised): the capsfilter before
// the sink and the format it holds.
struct OutputState {
    explicit OutputState(GstElement* f) : filter(GST_ELEMENT(gst_object_ref(f))) {}
    ~OutputState() { gst_object_unref(filter); }
    OutputState(const OutputState&) = delete;
    OutputState& operator=(const OutputState&) = delete;
    GstElement* filter;
    gsth::Caps current;
};

// Each stream's format reaches the converter first: the filter is set (or kept) before the
// converter asks downstream what to make of it.
GstPadProbeReturn OnStreamCaps(GstPad*, GstPadProbeInfo* info, gpointer data) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
    auto& state = *static_cast<OutputState*>(data);
    GstCaps* stream = nullptr;
    gst_event_parse_caps(event, &stream);
    gsth::Pad out(gst_element_get_static_pad(state.filter, "src"));
    gsth::Caps sinkTakes(gst_pad_peer_query_caps(out.get(), nullptr));
    if (!sinkTakes) sinkTakes.reset(gst_caps_new_any());
    gsth::Caps next = SteadyOutputCaps(stream, state.current.get(), sinkTakes.get());
    if (next && (!state.current || !gst_caps_is_equal(next.get(), state.current.get()))) {
        g_object_set(state.filter, "caps", next.get(), nullptr);
        state.current = std::move(next);
    }
    return GST_PAD_PROBE_OK;
}
}  // namespace

gsth::Caps SteadyOutputCaps(GstCaps* stream, GstCaps* current, GstCaps* sinkTakes) {
    GstAudioInfo in;
    if (!stream || !gst_audio_info_from_caps(&in, stream)) return Ref(current);
    if (!current)
        return FitToSink(qMax(GST_AUDIO_INFO_RATE(&in), LeastRate), qMax(GST_AUDIO_INFO_CHANNELS(&in), LeastChannels),
                         std::vector<const char*>(std::begin(Formats), std::end(Formats)), sinkTakes);
    GstAudioInfo out;
    if (!gst_audio_info_from_caps(&out, current) || GST_AUDIO_INFO_CHANNELS(&in) <= GST_AUDIO_INFO_CHANNELS(&out))
        return Ref(current);
    // More channels than the output has: it widens, in its own format and at its own rate.
    std::vector<const char*> formats{GST_AUDIO_INFO_NAME(&out)};
    formats.insert(formats.end(), std::begin(Formats), std::end(Formats));
    return FitToSink(GST_AUDIO_INFO_RATE(&out), GST_AUDIO_INFO_CHANNELS(&in), formats, sinkTakes);
}

gsth::Element MakeSteadyAudioOutput(gsth::Element sink) {
    gsth::Element bin = gsth::adoptFloating(gst_bin_new(nullptr));
    gsth::Element convert = gsth::adoptFloating(gst_element_factory_make("audioconvert", nullptr));
    gsth::Element resample = gsth::adoptFloating(gst_element_factory_make("audioresample", nullptr));
    gsth::Element filter = gsth::adoptFloating(gst_element_factory_make("capsfilter", nullptr));
    if (!convert || !resample || !filter)
        throw SonabelError(QStringLiteral("GStreamer's audioconvert and audioresample are not installed."));
    for (GstElement* e : {convert.get(), resample.get(), filter.get(), sink.get()})
        gst_bin_add(GST_BIN(bin.get()), e);  // the bin takes a reference of its own
    if (!gst_element_link_many(convert.get(), resample.get(), filter.get(), sink.get(), nullptr))
        throw SonabelError(QStringLiteral("The audio output cannot be linked to its converter."));
    gsth::Pad input(gst_element_get_static_pad(convert.get(), "sink"));
    gst_pad_add_probe(input.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, OnStreamCaps, new OutputState(filter.get()),
                      [](gpointer data) { delete static_cast<OutputState*>(data); });
    gst_element_add_pad(bin.get(), gst_ghost_pad_new("sink", input.get()));
    return bin;
}
