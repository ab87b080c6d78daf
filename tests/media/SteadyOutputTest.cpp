/*
 * Checks the choice of a steady output format in two ways: by direct calls with caps, and in a
 * running pipeline that ends in a fake sink. The direct calls parse caps strings, pass them to
 * SteadyOutputCaps and compare the results as caps, not as text. The pipeline plays generated
 * streams through concat into MakeSteadyAudioOutput, while a pad probe on the sink notes formats
 * and byte counts in a SinkRecord. The probe runs on GStreamer's streaming threads, so the record
 * is handed back only once the pipeline has been stopped.
 */
#include "media/GstSteadyOutput.h"

#include <gst/audio/audio.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Null text gives an empty handle, which the cases use for "no format yet" and "no result".
// GStreamer has to be initialised before it parses caps, so that is done here first.
gsth::Caps CapsOf(const char* text) {
    gsth::ensureInitialised();
    return gsth::Caps(text ? gst_caps_from_string(text) : nullptr);
}

std::string Text(GstCaps* caps) {
    if (!caps) return "(none)";
    gsth::Chars text(gst_caps_to_string(caps));
    return text.get();
}

constexpr const char* Stereo441 =
    "audio/x-raw, format=F32LE, layout=interleaved, rate=44100, channels=2, channel-mask=(bitmask)0x3";
// S16LE comes before F32LE in this list, so a choice that simply took the sink's first format
// would fail the cases that expect F32LE.
constexpr const char* PulseTakes =
    "audio/x-raw, format={S16LE, F32LE, S32LE, S24LE, S24_32LE, U8}, layout=interleaved, "
    "rate=[1, 384000], channels=[1, 32]; audio/x-ac3, framed=true";
}  // namespace

// The output's format: the first stream sets it (F32, at least 44.1 kHz and two channels, as
// near as the sink takes); later streams keep it, only more channels widen it.
TEST(SteadyOutputFormat, TheFirstStreamSetsItAndOnlyMoreChannelsWidenIt) {
    // A null output means that no caps are expected back. The stereo 16-bit sink shows the
    // fitting: a stream of F32LE, 96000 Hz and six channels meets a sink of S16LE, at most 48000
    // Hz and two channels, and the wanted output takes the sink's limit in each field.
    const struct {
        const char* why;
        const char* stream;
        const char* current;  // nullptr: the first stream
        const char* sink;
        const char* output;
    } cases[] = {
        {"24-bit FLAC first", "audio/x-raw, format=S24_32LE, layout=interleaved, rate=44100, channels=2",
         nullptr, "ANY", Stereo441},
        {"the sound server's sink", "audio/x-raw, format=S16LE, layout=interleaved, rate=44100, channels=2",
         nullptr, PulseTakes, Stereo441},
        {"mono at 22.05 kHz does not narrow the output",
         "audio/x-raw, format=S16LE, layout=interleaved, rate=22050, channels=1", nullptr, "ANY", Stereo441},
        {"a high rate first is kept", "audio/x-raw, format=F32LE, layout=interleaved, rate=96000, channels=2",
         nullptr, "ANY",
         "audio/x-raw, format=F32LE, layout=interleaved, rate=96000, channels=2, channel-mask=(bitmask)0x3"},
        {"surround first", "audio/x-raw, format=S16LE, layout=interleaved, rate=48000, channels=6, "
         "channel-mask=(bitmask)0x3f", nullptr, PulseTakes,
         "audio/x-raw, format=F32LE, layout=interleaved, rate=48000, channels=6, channel-mask=(bitmask)0x3f"},
        {"Opus at 48 kHz after 44.1", "audio/x-raw, format=S16LE, layout=interleaved, rate=48000, channels=2",
         Stereo441, PulseTakes, Stereo441},
        {"mono after stereo", "audio/x-raw, format=S16LE, layout=interleaved, rate=22050, channels=1",
         Stereo441, "ANY", Stereo441},
        {"surround after stereo widens it, at the output's rate",
         "audio/x-raw, format=F32LE, layout=interleaved, rate=48000, channels=6, channel-mask=(bitmask)0x3f",
         Stereo441, PulseTakes,
         "audio/x-raw, format=F32LE, layout=interleaved, rate=44100, channels=6, channel-mask=(bitmask)0x3f"},
        {"a sink of 48 kHz integers only", "audio/x-raw, format=S24_32LE, layout=interleaved, rate=44100, channels=2",
         nullptr, "audio/x-raw, format={S16LE, S32LE}, layout=interleaved, rate=48000, channels=2",
         "audio/x-raw, format=S32LE, layout=interleaved, rate=48000, channels=2, channel-mask=(bitmask)0x3"},
        {"a stereo 16-bit sink", "audio/x-raw, format=F32LE, layout=interleaved, rate=96000, channels=6, "
         "channel-mask=(bitmask)0x3f", nullptr,
         "audio/x-raw, format=S16LE, layout=interleaved, rate=[8000, 48000], channels=[1, 2]",
         "audio/x-raw, format=S16LE, layout=interleaved, rate=48000, channels=2, channel-mask=(bitmask)0x3"},
        {"more channels than a stereo sink has", "audio/x-raw, format=F32LE, layout=interleaved, rate=44100, "
         "channels=6, channel-mask=(bitmask)0x3f", Stereo441,
         "audio/x-raw, format=F32LE, layout=interleaved, rate=[1, 384000], channels=[1, 2]",
         Stereo441},
        {"no sound: nothing to set", "video/x-raw, format=I420, width=16, height=16", nullptr, "ANY", nullptr},
        {"no sound: the output stays", "video/x-raw, format=I420, width=16, height=16", Stereo441, "ANY", Stereo441},
    };
    for (const auto& c : cases) {
        gsth::Caps stream = CapsOf(c.stream), current = CapsOf(c.current), sink = CapsOf(c.sink),
                   wanted = CapsOf(c.output);
        gsth::Caps output = SteadyOutputCaps(stream.get(), current.get(), sink.get());
        // gst_caps_is_equal needs two real caps, so an empty side is settled first: the case then
        // passes only if both are empty.
        const bool same = !output || !wanted ? !output && !wanted : gst_caps_is_equal(output.get(), wanted.get());
        EXPECT_TRUE(same) << c.why << ": " << Text(output.get()) << "\n  wanted " << Text(wanted.get());
        if (output) {
            // Caps that still held a range or a list would leave the sink's format open to
            // negotiation.
            EXPECT_TRUE(gst_caps_is_fixed(output.get())) << c.why;
        }
    }
}

namespace {
// Counts the formats a sink is given and the frames it receives.
struct SinkRecord {
    // One entry for each caps event, in order of arrival and without dropping repeats, so the size
    // tells how often the sink was set up.
    std::vector<std::string> formats;
    guint64 bytes = 0;
    // Taken from the latest caps, while bytes adds up over all formats; dividing one by the other
    // gives frames only if the format never changed.
    int bytesPerFrame = 0;
};

GstPadProbeReturn Record(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& record = *static_cast<SinkRecord*>(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
        // The probe is installed for buffers and downstream events only, so whatever is not a
        // buffer can be read as an event below.
        record.bytes += gst_buffer_get_size(GST_PAD_PROBE_INFO_BUFFER(info));
    } else if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_CAPS) {
        // The parsed caps still belong to the event and must not be unreferenced here.
        GstCaps* caps = nullptr;
        gst_event_parse_caps(GST_PAD_PROBE_INFO_EVENT(info), &caps);
        record.formats.push_back(Text(caps));
        GstAudioInfo audio;
        if (gst_audio_info_from_caps(&audio, caps)) record.bytesPerFrame = GST_AUDIO_INFO_BPF(&audio);
    }
    return GST_PAD_PROBE_OK;
}

// Streams of the given caps, half a second each, one after the other (concat) into the steady
// output of a fake sink; what that sink was given.
SinkRecord PlayInTurn(const std::vector<const char*>& streams) {
    gsth::ensureInitialised();
    gsth::Element pipeline = gsth::adoptFloating(gst_pipeline_new(nullptr));
    // A raw pointer is enough: gst_bin_add takes over the floating reference, and the pipeline
    // then owns the element.
    GstElement* concat = gst_element_factory_make("concat", nullptr);
    gst_bin_add(GST_BIN(pipeline.get()), concat);
    for (const char* caps : streams) {
        gsth::Caps parsed = CapsOf(caps);
        int rate = 0;
        gst_structure_get_int(gst_caps_get_structure(parsed.get(), 0), "rate", &rate);
        // Ten buffers of a twentieth of a second make the half second: at 44100 Hz, 10 times 2205
        // samples. The caps must hold a plain integer rate, or the buffer size would come out as
        // 0.
        const std::string text =
            "audiotestsrc num-buffers=10 samplesperbuffer=" + std::to_string(rate / 20) + " ! capsfilter caps=\"" + caps + "\"";
        GError* raw = nullptr;
        // TRUE gives the bin a ghost pad for the capsfilter's unlinked source pad; without it
        // there would be nothing to link to concat.
        GstElement* source = gst_parse_bin_from_description(text.c_str(), TRUE, &raw);
        gsth::Error error(raw);
        EXPECT_TRUE(source) << text << ": " << (error ? error->message : "");
        // ASSERT cannot be used in a function that returns a value; the empty record makes the
        // caller's check of the format count fail instead.
        if (!source) return {};
        gst_bin_add(GST_BIN(pipeline.get()), source);
        // Each link requests a new pad from concat, which plays its pads in the order they were
        // requested, so the loop's order is the playing order.
        EXPECT_TRUE(gst_element_link(source, concat));
    }
    gsth::Element fake = gsth::adoptFloating(gst_element_factory_make("fakesink", nullptr));
    // Without clock sync the sink takes buffers as fast as they come, and the test need not last
    // as long as the sound.
    g_object_set(fake.get(), "sync", FALSE, nullptr);
    SinkRecord record;
    gsth::Pad sinkPad(gst_element_get_static_pad(fake.get(), "sink"));
    // Added before the sink is moved into the output and before anything plays, so that the first
    // caps event is seen too.
    gst_pad_add_probe(sinkPad.get(), GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                      Record, &record, nullptr);
    gsth::Element output = MakeSteadyAudioOutput(std::move(fake));
    gst_bin_add(GST_BIN(pipeline.get()), GST_ELEMENT(gst_object_ref(output.get())));
    EXPECT_TRUE(gst_element_link(concat, output.get()));
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    gsth::Bus bus(gst_element_get_bus(pipeline.get()));
    gsth::Message done(gst_bus_timed_pop_filtered(bus.get(), 20 * GST_SECOND,
                                                  GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
    // After 20 seconds without either message the pop returns null, which fails here just as an
    // error message does.
    EXPECT_TRUE(done && GST_MESSAGE_TYPE(done.get()) == GST_MESSAGE_EOS);
    // Stops the streaming threads before the local record, to which the probe holds a pointer, is
    // returned.
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return record;
}
}  // namespace

// Streams of other formats, one after the other, reach the sink in the first one's: the sink
// is set up once, and nothing of the sound is lost or added on the way.
TEST(SteadyOutput, TheSinkKeepsTheFirstFormatThroughStreamsOfOthers) {
    const SinkRecord record = PlayInTurn({
        "audio/x-raw,format=S24_32LE,rate=44100,channels=2",
        "audio/x-raw,format=F32LE,rate=48000,channels=2",
        "audio/x-raw,format=S16LE,rate=22050,channels=1",
        "audio/x-raw,format=S16LE,rate=32000,channels=2",
    });
    ASSERT_EQ(record.formats.size(), 1u) << testing::PrintToString(record.formats);
    // Compared as parsed caps, because the serialised text may order or write the same fields
    // differently.
    gsth::Caps wanted = CapsOf(Stereo441), given = CapsOf(record.formats.front().c_str());
    EXPECT_TRUE(gst_caps_is_equal(given.get(), wanted.get())) << record.formats.front();
    ASSERT_GT(record.bytesPerFrame, 0);
    // The wanted count is 88200 frames. The 22050 Hz stream falls slightly short, since 22050 / 20
    // rounds down to 1102: its 11020 samples become 22040 frames instead of 22050. The tolerance
    // covers this and small differences from resampling.
    EXPECT_NEAR(double(record.bytes / record.bytesPerFrame), 4 * 44100 / 2.0, 64);  // four halves of a second
}

// A stream with more channels than the output has widens it: the sink is set up again then,
// and every channel is kept.
TEST(SteadyOutput, MoreChannelsWidenTheOutput) {
    const SinkRecord record = PlayInTurn({
        "audio/x-raw,format=S16LE,rate=44100,channels=2",
        "audio/x-raw,format=S16LE,rate=44100,channels=6,channel-mask=(bitmask)0x3f",
        "audio/x-raw,format=S16LE,rate=44100,channels=2",
    });
    // Three streams but two formats: the last stereo stream must not narrow the output again.
    // Stopping here also keeps back() from being called on an empty list.
    ASSERT_EQ(record.formats.size(), 2u) << testing::PrintToString(record.formats);
    EXPECT_NE(record.formats.back().find("channels=(int)6"), std::string::npos) << record.formats.back();
}
