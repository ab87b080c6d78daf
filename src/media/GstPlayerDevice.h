#pragma once
#include "platform/CdIdentity.h"
#include "platform/PlayerDevice.h"
#include "platform/PlayerDeviceOptions.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;
struct GstHandOver;

// The player device on GStreamer. Files play through playbin; an audio CD through
// cdiocddasrc in continuous mode, so playing goes on across the following tracks. A file
// handed with setNextFile is given to playbin when the playing stream runs dry
// (about-to-finish), so it follows without a gap.
//
// Everything is called on the thread that owns the device (the UI thread). Bus messages and
// decoded pictures are handed to that thread; each open carries a generation number and what
// arrives from an earlier open is dropped.
class GstPlayerDevice final : public PlayerDevice {
    Q_OBJECT
public:
    using Options = PlayerDeviceOptions;

    /// Longest wait of a synchronous operation (open, stop, seek), in ms.
    static constexpr int SyncWaitMs = 10000;
    /// How long the streaming may have stopped before a wait for the media takes it as failed.
    static constexpr int StalledMs = 1000;

    explicit GstPlayerDevice(Options options, QObject* parent = nullptr);
    ~GstPlayerDevice() override;

    void setFileName(const QString& path) override;
    QString fileName() const override;
    void setDeviceType(DeviceType type) override;
    void requestNotify() override;
    void open() override;
    void setTimeFormatMs() override;
    void play() override;
    void pause() override;
    void stop() override;
    void close() override;
    int position() const override;
    void seek(int ms) override;
    int length() const override;
    int trackPosition(int track) const override;
    int trackLength(int track) const override;
    DeviceMode mode() const override;
    QString cdIdentity() override;
    bool hasVideo() const override;
    void setNextFile(const QString& path) override;
    /// Read from the file at the first ask after each open.
    MediaTags tags() const override;

    /// What keeps the pictures of the open file from being shown (a missing video decoder),
    /// as text for the video page; empty when nothing does.
    QString videoProblem() const { return videoProblem_; }
    void setCdSource(const QString& source) { options_.cdSource = source; }
    QString cdSource() const override { return options_.cdSource; }
    /// HeaderLengthMs when the options read lengths from headers (it opens its own file and
    /// its own TagLib object per call, so it runs on any thread).
    HeaderLengthReader headerLengthReader() override;

signals:
    /// A decoded picture of the open file (RGB32), in the device's thread.
    void frameReady(const QImage& frame);
    /// videoProblem() changed (set by an open, cleared by close).
    void videoProblemChanged(const QString& text);

private:
    void requireOpen() const;
    void ensurePipeline();
    void openPipeline();
    GstElement* buildFilePipeline();
    GstElement* buildCdPipeline();
    /// Throws when the file must not reach GStreamer: no regular file, a damaged MIDI track,
    /// an ID3v2 tag larger than the file or than any sane tag.
    void refuseHarmfulFile() const;
    void teardown();
    /// Waits until the pipeline has settled (prerolled) or failed, handling bus messages.
    /// Throws SonabelError with the device's text on an error or time-out.
    void waitForPreroll(const char* what);
    /// Handles the bus messages the streaming threads queued (posted to the device's thread).
    Q_INVOKABLE void drainBus();
    void handleMessage(GstMessage* message);
    /// Emits the latest decoded picture (posted to the device's thread).
    Q_INVOKABLE void deliverFrame();
    void followPlayedLength();
    bool endOfStream() const;
    /// Tells ended() once the running operation has returned, if the stream is still over.
    void postEnded();
    /// At a stream's start: when it is the file handed over, it becomes the open file.
    void takeHandedFile();
    void setVideoProblem(const QString& text);
    void postNotifyIfRequested();

    Options options_;
    QString fileName_;
    DeviceType deviceType_ = DeviceType::AutoSelect;
    bool notifyRequested_ = false;

    std::shared_ptr<GstHandOver> handOver_;  // shared with the streaming threads
    GstElement* pipeline_ = nullptr;  // owned; released by teardown()
    std::uint64_t generation_ = 0;
    bool open_ = false;               // a file or CD is open (with or without a pipeline)
    bool headersOnly_ = false;        // open, length from headers, no pipeline yet
    bool cd_ = false;
    CdToc toc_;
    mutable int length_ = 0;          // follows a stream that plays past it (position())
    int lastPosition_ = 0;
    int positionOffset_ = 0;          // what the stream reports ahead of the true position
    DeviceMode mode_ = DeviceMode::NotReady;
    bool hasVideo_ = false;
    QString videoProblem_;
    QString pendingError_;
    mutable std::optional<MediaTags> tags_;  // of the open file, once asked for
    QStringList missingPlugins_;       // what the open file needs and this system lacks
    QStringList missingAudioDecoders_;  // the part of those that decodes sound
};
