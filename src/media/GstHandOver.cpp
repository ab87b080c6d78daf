/*
 * Carries bus messages, decoded pictures and the next file's URI between GStreamer's threads and
 * the receiver's thread. The install functions and MakeFrameSink attach callbacks, each owning a
 * Context, that work on the shared GstHandOver under its mutex. A callback that finds no
 * invocation pending posts one, and the receiver's takeMessages() or takeFrame() empties the store
 * and allows the next post. Gapless play goes the other way: about-to-finish takes the entry left
 * for it, and if that file fails, the end of the playing group is turned into an end of stream.
 */
#include "media/GstHandOver.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

namespace {
// One callback's share of the hand-over: the shared pointer keeps the state alive for as long as
// the callback stays installed. The generation is fixed at installation, so whatever an old
// pipeline still delivers carries its old number.
struct Context {
    std::shared_ptr<GstHandOver> handOver;
    std::uint64_t generation;
};

void FreeContext(gpointer data) { delete static_cast<Context*>(data); }

void Post(GstHandOver& handOver, const char* method) {
    if (QObject* receiver = handOver.receiver)
        QMetaObject::invokeMethod(receiver, method, Qt::QueuedConnection);
}

GstBusSyncReply OnBusMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* ctx = static_cast<Context*>(data);
    GstHandOver& handOver = *ctx->handOver;
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) handOver.eosGeneration = ctx->generation;
    bool post = false;
    {
        std::lock_guard lock(handOver.mutex);
        handOver.messages.emplace_back(ctx->generation, gsth::Message(message));  // takes it
        // Three messages before a drain give one invocation: the first finds the flag false and
        // posts, the other two only queue.
        post = !handOver.drainPosted;
        handOver.drainPosted = true;
    }
    if (post) Post(handOver, "drainBus");
    // A dropped message is not released by the bus, so the reference is the queue's alone; passing
    // it on would give it two owners.
    return GST_BUS_DROP;
}

// In a streaming thread, when the playing stream has been read to its end.
void OnAboutToFinish(GstElement* playbin, gpointer data) {
    auto* ctx = static_cast<Context*>(data);
    GstHandOver& handOver = *ctx->handOver;
    QByteArray uri;
    {
        std::lock_guard lock(handOver.mutex);
        if (ctx->generation != handOver.currentGeneration || handOver.nextUri.isEmpty() ||
            handOver.heldPaused)
            return;
        // Emptying the entry hands it over once; handedPath then marks a file whose stream has not
        // begun.
        uri = std::exchange(handOver.nextUri, QByteArray());
        handOver.handedPath = std::exchange(handOver.nextPath, QString());
        handOver.trim.setForNextStream(std::exchange(handOver.nextTrim, std::nullopt));
    }
    // Set after the lock is released, since this runs playbin's own code, and inside the signal,
    // which is when playbin accepts a URI to continue with.
    g_object_set(playbin, "uri", uri.constData(), nullptr);
}

// In a streaming thread, for each event that reaches the audio sink.
GstPadProbeReturn OnSinkEvent(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* ctx = static_cast<Context*>(data);
    GstHandOver& handOver = *ctx->handOver;
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_STREAM_START:
    case GST_EVENT_FLUSH_STOP: {  // a stream begun, or sound of the old one coming again
        std::lock_guard lock(handOver.mutex);
        handOver.groupEnded = false;
        break;
    }
    case GST_EVENT_STREAM_GROUP_DONE: {
        bool failed = false;
        {
            std::lock_guard lock(handOver.mutex);
            handOver.groupEnded = true;
            // Covers a failure that came before the group's end; for one that comes after it,
            // endPlayingStreamAtHandedFailure sends the end itself.
            failed = handOver.handedFailed && ctx->generation == handOver.currentGeneration;
        }
        if (failed) {  // nothing follows: the sink plays out what it holds, then ends
            gst_event_unref(event);
            GST_PAD_PROBE_INFO_DATA(info) = gst_event_new_eos();
        }
        break;
    }
    default:
        break;
    }
    return GST_PAD_PROBE_OK;
}

// A sample that cannot be read is skipped with GST_FLOW_OK, because an error result would stop the
// stream.
GstFlowReturn OnNewSample(GstAppSink* sink, gpointer data) {
    auto* ctx = static_cast<Context*>(data);
    gsth::Sample sample(gst_app_sink_pull_sample(sink));
    if (!sample) return GST_FLOW_OK;
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample.get()))) return GST_FLOW_OK;
    GstBuffer* buffer = gst_sample_get_buffer(sample.get());
    GstMapInfo map;
    if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_READ)) return GST_FLOW_OK;
    // BGRx bytes are QImage's RGB32 on a little-endian machine.
    const QImage view(map.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                      GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), QImage::Format_RGB32);
    // The view only borrows the mapped bytes, so the picture needs its own copy before the unmap.
    QImage frame = view.copy();
    gst_buffer_unmap(buffer, &map);
    GstHandOver& handOver = *ctx->handOver;
    bool post = false;
    {
        std::lock_guard lock(handOver.mutex);
        // A picture not yet fetched is replaced, so a slow receiver gets the latest one and no
        // backlog.
        handOver.frame = std::move(frame);
        handOver.frameGeneration = ctx->generation;
        post = !handOver.framePosted;
        handOver.framePosted = true;
    }
    if (post) Post(handOver, "deliverFrame");
    return GST_FLOW_OK;
}
}  // namespace

std::deque<std::pair<std::uint64_t, gsth::Message>> GstHandOver::takeMessages() {
    std::deque<std::pair<std::uint64_t, gsth::Message>> batch;
    std::lock_guard lock(mutex);
    batch.swap(messages);
    // Reset under the same lock as the swap: a message arriving afterwards finds the flag false
    // and posts again.
    drainPosted = false;
    return batch;
}

// The picture is null when clear() ran after the post, so callers check it.
std::pair<QImage, std::uint64_t> GstHandOver::takeFrame() {
    std::lock_guard lock(mutex);
    framePosted = false;
    return {std::exchange(frame, QImage()), frameGeneration};
}

// The posted flags stay as they are: an invocation still queued resets them when it takes. The
// trim's mutex is locked inside this one, the same order as in OnAboutToFinish.
void GstHandOver::clear() {
    std::lock_guard lock(mutex);
    messages.clear();
    frame = QImage();
    nextUri.clear();
    nextPath.clear();
    handedPath.clear();
    nextTrim.reset();
    handedFailed = groupEnded = false;
    trim.clear();
}

bool GstHandOver::handedHasFailed() {
    std::lock_guard lock(mutex);
    return handedFailed;
}

bool GstHandOver::endPlayingStreamAtHandedFailure(GstElement* audioSink) {
    bool endNow = false;
    {
        std::lock_guard lock(mutex);
        if (handedFailed) return true;  // a further error of the same failure
        if (handedPath.isEmpty()) return false;
        handedFailed = true;
        // Forgotten here, so that a later stream start is not taken for the failed file's.
        handedPath.clear();
        endNow = groupEnded;
    }
    // The sink takes an end of stream only once it has played what it holds: not on the UI
    // thread, which would wait that long.
    if (endNow && audioSink)
        gst_element_call_async(
            audioSink,
            [](GstElement* sink, gpointer) {
                gsth::Pad pad(gst_element_get_static_pad(sink, "sink"));
                if (pad) gst_pad_send_event(pad.get(), gst_event_new_eos());
            },
            nullptr, nullptr);
    return true;
}

void InstallGaplessHandOver(GstElement* playbin, const std::shared_ptr<GstHandOver>& handOver,
                            std::uint64_t generation) {
    g_signal_connect_data(playbin, "about-to-finish", G_CALLBACK(OnAboutToFinish),
                          new Context{handOver, generation},
                          [](gpointer data, GClosure*) { FreeContext(data); }, GConnectFlags(0));
}

void InstallGroupEndWatch(GstElement* audioSink, const std::shared_ptr<GstHandOver>& handOver,
                          std::uint64_t generation) {
    gsth::Pad pad(gst_element_get_static_pad(audioSink, "sink"));
    if (!pad) return;
    gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, OnSinkEvent,
                      new Context{handOver, generation}, FreeContext);
}

void InstallBusHandOver(GstElement* pipeline, const std::shared_ptr<GstHandOver>& handOver,
                        std::uint64_t generation) {
    gsth::Bus bus(gst_element_get_bus(pipeline));
    gst_bus_set_sync_handler(bus.get(), OnBusMessage, new Context{handOver, generation}, FreeContext);
}

// Replacing the handler frees its Context, and with it that reference to the hand-over.
void RemoveBusHandOver(GstElement* pipeline) {
    gsth::Bus bus(gst_element_get_bus(pipeline));
    gst_bus_set_sync_handler(bus.get(), nullptr, nullptr, nullptr);
}

gsth::Element MakeFrameSink(const std::shared_ptr<GstHandOver>& handOver, std::uint64_t generation) {
    gsth::Element sink = gsth::adoptFloating(gst_element_factory_make("appsink", nullptr));
    if (!sink) return sink;
    gsth::Caps caps(gst_caps_from_string("video/x-raw,format=BGRx"));
    // The caps fix the pixel layout OnNewSample wraps. With one buffer and dropping on, a late
    // reader loses old pictures instead of blocking the streaming thread.
    g_object_set(sink.get(), "caps", caps.get(), "sync", TRUE, "max-buffers", 1, "drop", TRUE,
                 "enable-last-sample", FALSE, nullptr);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = OnNewSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink.get()), &callbacks, new Context{handOver, generation},
                               FreeContext);
    return sink;
}
