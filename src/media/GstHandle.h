#pragma once
#include <gst/gst.h>

#include <memory>

// Owning handles for GStreamer and GLib references: each releases its reference exactly once,
// so no early return or exception leaks one.
namespace gsth {

struct ObjectUnref { void operator()(gpointer p) const { if (p) gst_object_unref(p); } };
struct MessageUnref { void operator()(GstMessage* m) const { if (m) gst_message_unref(m); } };
struct SampleUnref { void operator()(GstSample* s) const { if (s) gst_sample_unref(s); } };
struct CapsUnref { void operator()(GstCaps* c) const { if (c) gst_caps_unref(c); } };
struct ErrorFree { void operator()(GError* e) const { if (e) g_error_free(e); } };
struct CharFree { void operator()(gchar* s) const { g_free(s); } };

using Element = std::unique_ptr<GstElement, ObjectUnref>;
using Bus = std::unique_ptr<GstBus, ObjectUnref>;
using Pad = std::unique_ptr<GstPad, ObjectUnref>;
using Message = std::unique_ptr<GstMessage, MessageUnref>;
using Sample = std::unique_ptr<GstSample, SampleUnref>;
using Caps = std::unique_ptr<GstCaps, CapsUnref>;
using Error = std::unique_ptr<GError, ErrorFree>;
using Chars = std::unique_ptr<gchar, CharFree>;

/// Takes a floating reference (a freshly made element) so that the handle owns it.
inline Element adoptFloating(GstElement* e) {
    if (e) gst_object_ref_sink(e);
    return Element(e);
}

/// Calls gst_init once per process (idempotent).
void ensureInitialised();

}  // namespace gsth
