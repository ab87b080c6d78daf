#pragma once
#include "media/GstGaplessTrim.h"
#include "media/GstHandle.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

// What GStreamer's streaming threads hand over to the thread that owns a player device: bus
// messages and the latest decoded picture, each tagged with the generation (the open) it
// belongs to. The receiver is called through queued invocations of its invokable methods
// drainBus() and deliverFrame(), at most one of each pending at a time.
struct GstHandOver {
    std::mutex mutex;
    std::deque<std::pair<std::uint64_t, gsth::Message>> messages;  // guarded by mutex
    bool drainPosted = false;                                      // guarded by mutex
    QImage frame;                                                  // guarded by mutex
    std::uint64_t frameGeneration = 0;                             // guarded by mutex
    bool framePosted = false;                                      // guarded by mutex
    std::atomic<std::uint64_t> currentGeneration{0};
    /// The generation whose pipeline posted end of stream (read without waiting for the queue).
    std::atomic<std::uint64_t> eosGeneration{0};
    /// Set while a pipeline exists; cleared only after the pipeline reached NULL.
    std::atomic<QObject*> receiver{nullptr};
    /// Gapless play: the file playbin goes on with when the stream it plays runs dry (empty
    /// URI: none), and the file it was handed last and has not yet started.
    QByteArray nextUri;   // guarded by mutex
    QString nextPath;     // guarded by mutex
    QString handedPath;   // guarded by mutex
    /// The encoder's delay and padding of the next file, given to `trim` with it.
    std::optional<GaplessTrim> nextTrim;  // guarded by mutex
    /// The cut of the stream that starts next in the audio sink.
    GaplessTrimHandOver trim;
    /// Set while the user holds the device paused: it does not go on into the next file then
    /// (a seek to the end while paused reads the stream dry), and the entry stays.
    std::atomic<bool> heldPaused{false};
    /// The file handed over failed before its stream began. playbin then waits for it for
    /// good: the end of the stream playing reaches the audio sink only as the end of its group
    /// (stream-group-done), and no end of stream is posted. guarded by mutex
    bool handedFailed = false;
    /// The audio sink has had the stream playing to its last sample (its group ended).
    /// guarded by mutex
    bool groupEnded = false;

    /// Takes every queued message out.
    std::deque<std::pair<std::uint64_t, gsth::Message>> takeMessages();
    /// Takes the latest picture out with its generation.
    std::pair<QImage, std::uint64_t> takeFrame();
    /// Drops whatever is queued.
    void clear();
    /// At an error: when a file was handed over and its stream has not begun, the error is
    /// that file's. Then the stream playing still ends where its sound ends: its group's end
    /// goes into `audioSink` as the end of stream (at once when it came already), and true is
    /// returned; so too for every later error until the next open. False for any other error.
    bool endPlayingStreamAtHandedFailure(GstElement* audioSink);
    /// Whether the file handed over failed (playbin then refuses every seek).
    bool handedHasFailed();
};

/// Routes every message of `pipeline`'s bus into `handOver`, tagged with `generation`.
void InstallBusHandOver(GstElement* pipeline, const std::shared_ptr<GstHandOver>& handOver,
                        std::uint64_t generation);
/// Removes the routing again (after the pipeline reached NULL).
void RemoveBusHandOver(GstElement* pipeline);
/// Answers playbin's about-to-finish with the handover's next file, while `generation` is the
/// current one.
void InstallGaplessHandOver(GstElement* playbin, const std::shared_ptr<GstHandOver>& handOver,
                            std::uint64_t generation);
/// Watches the stream groups that end in `audioSink` (playbin's "audio-sink"), for
/// endPlayingStreamAtHandedFailure.
void InstallGroupEndWatch(GstElement* audioSink, const std::shared_ptr<GstHandOver>& handOver,
                          std::uint64_t generation);
/// A video sink that hands RGB32 pictures over, showing them in time with the clock.
gsth::Element MakeFrameSink(const std::shared_ptr<GstHandOver>& handOver, std::uint64_t generation);
