#include "media/GstPlayerDevice.h"

#include "platform/CdDrive.h"
#include "platform/Error.h"
#include "platform/FileNames.h"
#include "media/FluidMidiSource.h"
#include "media/GstHandOver.h"
#include "media/GstSteadyOutput.h"
#include "media/MediaHeaders.h"
#include "media/MediaTagReader.h"
#include "media/MidiCheck.h"
#include "media/MpegAudioLength.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gst/pbutils/missing-plugins.h>

namespace {
constexpr gint64 NsPerMs = 1000000;

// playbin's GstPlayFlags: pictures and sound, without software volume or subtitles, which
// the player never uses and which cost CPU on every buffer.
constexpr guint PlayVideo = 0x1;
constexpr guint PlayAudio = 0x2;

// True when the pipeline has streaming threads and none of them runs: every one has stopped
// (at an error or the end) or waits paused. Before the preroll that means nothing will come.
bool StreamingHasStopped(GstElement* pipeline) {
    bool anyTask = false, anyRunning = false;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    while (!anyRunning && gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        GstIterator* pads = gst_element_iterate_pads(element);
        GValue padItem = G_VALUE_INIT;
        while (gst_iterator_next(pads, &padItem) == GST_ITERATOR_OK) {
            const GstTaskState task = gst_pad_get_task_state(GST_PAD(g_value_get_object(&padItem)));
            if (task == GST_TASK_STARTED) anyRunning = true;
            if (task != GST_TASK_STOPPED) anyTask = true;
            g_value_reset(&padItem);
        }
        g_value_unset(&padItem);
        gst_iterator_free(pads);
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return anyTask && !anyRunning;
}

QString ErrorText(GstMessage* message) {
    GError* raw = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &raw, &debug);
    gsth::Error error(raw);
    gsth::Chars debugText(debug);
    return error ? QString::fromUtf8(error->message) : QStringLiteral("Unknown device error.");
}

gsth::Element AudioSinkOf(GstElement* playbin) {
    GstElement* sink = nullptr;
    g_object_get(playbin, "audio-sink", &sink, nullptr);
    return gsth::Element(sink);
}

gsth::Element MakeSinkBin(const QString& description) {
    GError* raw = nullptr;
    GstElement* bin = gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &raw);
    gsth::Error error(raw);
    if (!bin)
        throw SonabelError(QStringLiteral("The audio output \"%1\" cannot be made: %2")
                               .arg(description, QString::fromUtf8(error ? error->message : "")));
    return gsth::adoptFloating(bin);
}
// fluiddec looks for a General MIDI soundfont under $XDG_DATA_DIRS/sounds/sf3 and sf2. A
// session whose XDG_DATA_DIRS leaves out /usr/share would play MIDI files silently, so it is
// then given the one Debian installs.
void OnElementSetup(GstElement*, GstElement* element, gpointer) {
    GstElementFactory* factory = gst_element_get_factory(element);
    if (!factory || qstrcmp(GST_OBJECT_NAME(factory), "fluiddec") != 0) return;
    const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    for (const QString& dir : dirs.split(':', Qt::SkipEmptyParts))
        for (const char* sub : {"/sounds/sf3", "/sounds/sf2"})
            if (QDir(dir + sub).entryList({"*.sf2", "*.sf3"}, QDir::Files).size() > 0) return;
    for (const char* font : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"})
        if (QFile::exists(font)) {
            g_object_set(element, "soundfont", font, nullptr);
            return;
        }
}
}  // namespace

void gsth::ensureInitialised() {
    static const bool done = [] {
        if (!gst_is_initialized()) gst_init(nullptr, nullptr);
        // mpg123 decodes MPEG audio at about half the CPU time of libav's decoder, which
        // auto-plugging would otherwise pick as often (both have the same rank).
        // aiffparse now and then never ends its preroll into a synchronised sink (about one
        // open in five of the same file here): libav's AIFF demuxer goes first.
        for (const char* preferred : {"mpg123audiodec", "avdemux_aiff"}) {
            if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), preferred)) {
                gst_plugin_feature_set_rank(f, GST_RANK_PRIMARY + 1);
                gst_object_unref(f);
            }
        }
        return true;
    }();
    (void)done;
}

GstPlayerDevice::GstPlayerDevice(Options options, QObject* parent)
    : PlayerDevice(parent), options_(std::move(options)), handOver_(std::make_shared<GstHandOver>()) {
    // GStreamer starts with the first pipeline, not with the program: loading its plugin
    // registry would otherwise delay the first window.
}

GstPlayerDevice::~GstPlayerDevice() { teardown(); }

PlayerDevice::HeaderLengthReader GstPlayerDevice::headerLengthReader() {
    return options_.lengthFromHeaders ? &HeaderLengthMs : nullptr;
}

void GstPlayerDevice::setFileName(const QString& path) { fileName_ = path; }
QString GstPlayerDevice::fileName() const { return fileName_; }
void GstPlayerDevice::setDeviceType(DeviceType type) { deviceType_ = type; }
void GstPlayerDevice::requestNotify() { notifyRequested_ = true; }

void GstPlayerDevice::postNotifyIfRequested() {
    if (!notifyRequested_) return;
    notifyRequested_ = false;
    QMetaObject::invokeMethod(this, [this] { emit notify(); }, Qt::QueuedConnection);
}

void GstPlayerDevice::requireOpen() const {
    if (!open_) throw SonabelError(QStringLiteral("The device is not open."));
}

void GstPlayerDevice::open() {
    close();
    handOver_->heldPaused = false;
    cd_ = deviceType_ == DeviceType::CDAudio;
    try {
        if (!cd_ && options_.lengthFromHeaders) {
            const int headerLength = HeaderLengthMs(fileName_);
            if (headerLength >= 0) {
                length_ = headerLength;
                open_ = headersOnly_ = true;
                mode_ = DeviceMode::Stopped;
                postNotifyIfRequested();
                return;
            }
        }
        openPipeline();
    } catch (...) {
        notifyRequested_ = false;
        throw;
    }
    postNotifyIfRequested();
}

void GstPlayerDevice::ensurePipeline() {
    if (!headersOnly_) return;
    headersOnly_ = false;
    open_ = false;
    openPipeline();
}

GstElement* GstPlayerDevice::buildFilePipeline() {
    // The name's own bytes throughout: it need not be UTF-8.
    if (!FileNames::exists(fileName_))
        throw SonabelError(QStringLiteral("The specified file cannot be found: \"%1\".")
                               .arg(FileNames::shown(fileName_)));
    refuseHarmfulFile();
    gsth::Element playbin = gsth::adoptFloating(gst_element_factory_make("playbin", nullptr));
    if (!playbin) throw SonabelError(QStringLiteral("GStreamer's playbin is not installed."));
    GError* raw = nullptr;
    gsth::Chars uri(gst_filename_to_uri(FileNames::encode(fileName_).constData(), &raw));
    gsth::Error uriError(raw);
    if (!uri) throw SonabelError(QString::fromUtf8(uriError ? uriError->message : "Bad file name."));

    // The wave-audio device plays the sound of a RIFF file only.
    const guint flags = deviceType_ == DeviceType::WaveAudio ? PlayAudio : PlayAudio | PlayVideo;
    // One format into the sink, so a stream of another kind that follows does not renegotiate it.
    gsth::Element audioSink = MakeSteadyAudioOutput(MakeSinkBin(options_.audioSink));
    gsth::Element videoSink;
    if (options_.deliverFrames) {
        videoSink = MakeFrameSink(handOver_, generation_);
    } else {
        videoSink = gsth::adoptFloating(gst_element_factory_make("fakesink", nullptr));
        g_object_set(videoSink.get(), "sync", TRUE, nullptr);
    }
    // Cuts the encoder's delay and padding that MP4 files declare (iTunSMPB): qtdemux does not.
    InstallGaplessTrim(audioSink.get(), std::shared_ptr<GaplessTrimHandOver>(handOver_, &handOver_->trim));
    InstallGroupEndWatch(audioSink.get(), handOver_, generation_);
    g_object_set(playbin.get(), "uri", uri.get(), "flags", flags, "audio-sink", audioSink.get(),
                 "video-sink", videoSink.get(), nullptr);
    // A MIDI file plays by its tempo map, through fluidsynth's player (not midiparse).
    InstallFluidMidiSource(playbin.get(), fileName_);
    g_signal_connect(playbin.get(), "element-setup", G_CALLBACK(OnElementSetup), nullptr);
    InstallGaplessHandOver(playbin.get(), handOver_, generation_);
    return playbin.release();
}

void GstPlayerDevice::refuseHarmfulFile() const {
    // A named pipe or a device would block the open (here and in GStreamer's file source).
    QFile file;
    QString why;
    if (!OpenRegularFile(file, fileName_, &why))
        throw SonabelError(QStringLiteral("The file \"%1\" cannot be played: it %2.")
                               .arg(FileNames::shown(fileName_), IsSpecialFile(fileName_) ? QStringLiteral("is not a regular file")
                                                                        : why));
    const QByteArray head = file.peek(4);
    // GStreamer's MIDI parser reads past its buffer on a track cut short: refuse those.
    if (head == "MThd") {
        const QString damage = MidiTrackDamage(file.read(16 * 1024 * 1024));
        if (!damage.isEmpty())
            throw SonabelError(QStringLiteral("The MIDI file is damaged: %1.").arg(damage));
    }
    // GStreamer's tag reader takes in the whole tag an ID3v2 header declares, however large.
    if (head.startsWith("ID3")) {
        const QString problem = Id3v2TagProblem(file);
        if (!problem.isEmpty()) throw SonabelError(problem);
    }
}

GstElement* GstPlayerDevice::buildCdPipeline() {
    const CdDrive drive(options_.cdSource);
    QString error;
    if (!drive.readToc(toc_, &error)) throw SonabelError(error);
    const QString description =
        QStringLiteral("cdiocddasrc name=cd mode=continuous ! audioconvert ! audioresample ! %1")
            .arg(options_.audioSink);
    GError* raw = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &raw);
    gsth::Error parseError(raw);
    gsth::Element owned = gsth::adoptFloating(pipeline);
    if (!owned || parseError)
        throw SonabelError(QString::fromUtf8(parseError ? parseError->message : "No CD source."));
    gsth::Element source(gst_bin_get_by_name(GST_BIN(owned.get()), "cd"));
    g_object_set(source.get(), "device", drive.resolvedSource().toLocal8Bit().constData(), nullptr);
    return owned.release();
}

void GstPlayerDevice::openPipeline() {
    Q_ASSERT(QThread::currentThread() == thread());
    gsth::ensureInitialised();
    generation_ = ++handOver_->currentGeneration;
    handOver_->eosGeneration = 0;
    pendingError_.clear();
    missingPlugins_.clear();
    missingAudioDecoders_.clear();
    pipeline_ = cd_ ? buildCdPipeline() : buildFilePipeline();
    if (!cd_) handOver_->trim.setForNextStream(ReadGaplessTrim(fileName_));
    handOver_->receiver = this;
    InstallBusHandOver(pipeline_, handOver_, generation_);
    try {
        if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
            drainBus();
            throw SonabelError(pendingError_.isEmpty() ? QStringLiteral("The file cannot be played.")
                                                       : pendingError_);
        }
        waitForPreroll("open");
    } catch (const SonabelError&) {
        const QStringList missing = missingPlugins_;
        teardown();
        // GStreamer's own text says only that "a plug-in" is missing: name it.
        if (!missing.isEmpty())
            throw SonabelError(QStringLiteral("The file cannot be played: %1 %2 missing.")
                                   .arg(missing.join(QStringLiteral(" and ")),
                                        missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are")));
        throw;
    } catch (...) {
        teardown();
        throw;
    }
    // The headers know MPEG audio without a Xing header better than the pipeline does,
    // which has seen only its first frame.
    const int headerLength = cd_ ? -1 : HeaderLengthMs(fileName_);
    gint64 duration = 0;
    if (headerLength >= 0)
        length_ = headerLength;
    else if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) && duration > 0)
        length_ = int(duration / NsPerMs);
    else if (cd_)
        length_ = toc_.discLengthMs();
    else
        length_ = 0;
    if (!cd_) {
        gint videoStreams = 0;
        g_object_get(pipeline_, "n-video", &videoStreams, nullptr);
        hasVideo_ = videoStreams > 0 || !videoProblem_.isEmpty();
        // Pictures without their sound: the video page says why it is silent.
        if (hasVideo_ && videoProblem_.isEmpty() && !missingAudioDecoders_.isEmpty())
            setVideoProblem(QStringLiteral("The sound cannot be played: %1 is missing.")
                                .arg(missingAudioDecoders_.join(QStringLiteral(" and "))));
    }
    // MPEG system streams stand ahead at the start; the start of the file is position 0.
    gint64 start = 0;
    positionOffset_ = 0;
    if (!cd_ && gst_element_query_position(pipeline_, GST_FORMAT_TIME, &start) && start > 0)
        positionOffset_ = int(qMin<gint64>(start / NsPerMs, 1000));
    open_ = true;
    mode_ = DeviceMode::Stopped;
    lastPosition_ = 0;
    if (hasVideo_) emit videoChanged(true);
}

void GstPlayerDevice::waitForPreroll(const char* what) {
    pendingError_.clear();  // an earlier failure was reported by the operation it broke
    QElapsedTimer clock, stopped;
    clock.start();
    for (;;) {
        const GstStateChangeReturn state =
            gst_element_get_state(pipeline_, nullptr, nullptr, 5 * GST_MSECOND);
        drainBus();
        if (!pendingError_.isEmpty()) throw SonabelError(pendingError_);
        if (state == GST_STATE_CHANGE_SUCCESS || state == GST_STATE_CHANGE_NO_PREROLL) return;
        if (state == GST_STATE_CHANGE_FAILURE)
            throw SonabelError(QStringLiteral("The device failed to %1 the media.").arg(what));
        // decodebin keeps to itself an error that a demuxer raises while it is being set up
        // (a damaged AVI header): the streaming has stopped, and no error and no preroll will
        // ever come. A stop that lasts StalledMs is taken as the failure it is.
        if (StreamingHasStopped(pipeline_)) {
            if (!stopped.isValid()) stopped.start();
            if (stopped.elapsed() > StalledMs)
                throw SonabelError(QStringLiteral("The device failed to %1 the media: the stream "
                                                  "stopped before it could be played.").arg(what));
        } else {
            stopped.invalidate();
        }
        if (clock.elapsed() > SyncWaitMs)
            throw SonabelError(QStringLiteral("The device did not %1 the media in time.").arg(what));
    }
}

void GstPlayerDevice::drainBus() {
    Q_ASSERT(QThread::currentThread() == thread());
    for (auto& [generation, message] : handOver_->takeMessages())
        if (pipeline_ && generation == generation_) handleMessage(message.get());
}

void GstPlayerDevice::handleMessage(GstMessage* message) {
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR:
        // The failure of the file handed over, before its stream began: the stream playing
        // still plays its last second, and ends there as ever; the player meets the failure
        // when it opens that file the ordinary way.
        if (open_ && !cd_ && handOver_->endPlayingStreamAtHandedFailure(AudioSinkOf(pipeline_).get()))
            break;
        if (pendingError_.isEmpty()) pendingError_ = ErrorText(message);
        if (open_ && mode_ == DeviceMode::Playing) postEnded();  // a failure ends the play
        if (open_) mode_ = DeviceMode::Stopped;
        break;
    case GST_MESSAGE_EOS:
        if (open_ && !cd_) followPlayedLength();  // the position at the end is the true length
        if (open_ && mode_ == DeviceMode::Playing) {
            // Paused at the end, the sound server's stream is corked: nothing holds the output.
            gst_element_set_state(pipeline_, GST_STATE_PAUSED);
            mode_ = DeviceMode::Stopped;
            postEnded();
        }
        break;
    case GST_MESSAGE_STREAM_START:
        takeHandedFile();
        break;
    case GST_MESSAGE_ELEMENT:
        if (gst_is_missing_plugin_message(message)) {
            gsth::Chars detail(gst_missing_plugin_message_get_installer_detail(message));
            gsth::Chars description(gst_missing_plugin_message_get_description(message));
            const QByteArray what(detail ? detail.get() : "");
            const QString name = QString::fromUtf8(description ? description.get() : "a plug-in");
            if (!missingPlugins_.contains(name)) missingPlugins_ << name;
            if (what.contains("|decoder-audio/") && !missingAudioDecoders_.contains(name))
                missingAudioDecoders_ << name;
            // Pictures come as video/... or, for motion JPEG, as image/... streams.
            if (what.contains("|decoder-video/") || what.contains("|decoder-image/"))
                setVideoProblem(QStringLiteral("The pictures cannot be shown: %1 is missing.").arg(name));
        }
        break;
    default:
        break;
    }
}

// A length measured before playing may be short (a stream whose headers under-state it):
// the stream played to its end tells the true one. The durations the pipeline announces on
// the way are estimates from the bit rate (too long for a quiet start), so they are not taken.
void GstPlayerDevice::followPlayedLength() {
    gint64 ns = 0;
    if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &ns) && ns > 0)
        length_ = qMax(length_, int(ns / NsPerMs) - positionOffset_);
}

void GstPlayerDevice::postEnded() {
    const std::uint64_t generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == generation_ && mode() == DeviceMode::Stopped) emit ended();
        },
        Qt::QueuedConnection);
}

void GstPlayerDevice::setNextFile(const QString& path) {
    QByteArray uri;
    // A MIDI file's stream comes from its own source, which playbin's hand-over does not make:
    // to or from one, the next entry starts the ordinary way.
    if (!path.isEmpty() && !cd_ && !IsFluidMidiFile(path) && !IsFluidMidiFile(fileName_)) {
        gsth::ensureInitialised();
        GError* raw = nullptr;
        gsth::Chars made(gst_filename_to_uri(FileNames::encode(path).constData(), &raw));
        gsth::Error error(raw);
        if (made) uri = made.get();
    }
    std::optional<GaplessTrim> trim;
    if (!uri.isEmpty()) trim = ReadGaplessTrim(path);
    std::lock_guard lock(handOver_->mutex);
    handOver_->nextUri = uri;
    handOver_->nextPath = uri.isEmpty() ? QString() : path;
    handOver_->nextTrim = trim;
}

void GstPlayerDevice::takeHandedFile() {
    QString handed;
    {
        std::lock_guard lock(handOver_->mutex);
        handed = std::exchange(handOver_->handedPath, QString());
        // What was queued after the hand-over belonged to the stream that just ended.
        if (!handed.isEmpty()) handOver_->nextUri.clear(), handOver_->nextPath.clear();
    }
    if (handed.isEmpty() || !open_) return;  // the first stream of an open
    fileName_ = handed;
    tags_.reset();  // the tags are the new file's
    // As at open: the headers' length first, the pipeline's estimate only without one.
    const int headerLength = HeaderLengthMs(handed);
    gint64 duration = 0;
    if (headerLength >= 0)
        length_ = headerLength;
    else if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) && duration > 0)
        length_ = int(duration / NsPerMs);
    else
        length_ = 0;
    positionOffset_ = 0;
    lastPosition_ = 0;
    const std::uint64_t generation = generation_;
    QMetaObject::invokeMethod(
        this, [this, generation] { if (generation == generation_) emit nextStarted(); },
        Qt::QueuedConnection);
}

void GstPlayerDevice::deliverFrame() {
    const auto [frame, generation] = handOver_->takeFrame();
    if (pipeline_ && generation == generation_ && !frame.isNull()) emit frameReady(frame);
}

void GstPlayerDevice::setVideoProblem(const QString& text) {
    if (videoProblem_ == text) return;
    videoProblem_ = text;
    emit videoProblemChanged(text);
    if (open_ && !text.isEmpty() && !hasVideo_) {
        hasVideo_ = true;
        emit videoChanged(true);
    }
}

void GstPlayerDevice::teardown() {
    if (pipeline_) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);  // joins the streaming threads
        RemoveBusHandOver(pipeline_);
        gst_object_unref(pipeline_);
        pipeline_ = nullptr;
    }
    handOver_->receiver = nullptr;
    handOver_->clear();
    ++handOver_->currentGeneration;
    generation_ = 0;
}

void GstPlayerDevice::close() {
    const bool hadVideo = hasVideo_;
    teardown();
    open_ = headersOnly_ = cd_ = false;
    tags_.reset();
    toc_ = CdToc();
    length_ = lastPosition_ = 0;
    mode_ = DeviceMode::NotReady;
    hasVideo_ = false;
    setVideoProblem(QString());
    if (hadVideo) emit videoChanged(false);
}

void GstPlayerDevice::setTimeFormatMs() { requireOpen(); }

bool GstPlayerDevice::endOfStream() const {
    return generation_ != 0 && handOver_->eosGeneration == generation_;
}

void GstPlayerDevice::play() {
    requireOpen();
    ensurePipeline();
    if (endOfStream()) return;  // no rewind: a play at the end stays at the end
    handOver_->heldPaused = false;
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
    mode_ = DeviceMode::Playing;
}

void GstPlayerDevice::pause() {
    requireOpen();
    const DeviceMode now = mode();
    if (now == DeviceMode::Playing) {
        lastPosition_ = position();
        handOver_->heldPaused = true;
        gst_element_set_state(pipeline_, GST_STATE_PAUSED);
        mode_ = DeviceMode::Paused;
    } else if (now == DeviceMode::Paused) {
        ensurePipeline();
        handOver_->heldPaused = false;
        gst_element_set_state(pipeline_, GST_STATE_PLAYING);
        mode_ = DeviceMode::Playing;
    }
}

void GstPlayerDevice::stop() {
    requireOpen();
    if (!pipeline_) return;
    lastPosition_ = position();
    handOver_->heldPaused = false;
    if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) != GST_STATE_CHANGE_SUCCESS)
        waitForPreroll("stop");
    mode_ = DeviceMode::Stopped;
}

int GstPlayerDevice::position() const {
    requireOpen();
    if (!pipeline_) return 0;
    if (endOfStream()) return length_;
    gint64 ns = 0;
    int ms = lastPosition_;
    if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &ns) && ns >= 0)
        ms = int(ns / NsPerMs) - positionOffset_;
    // A file that plays on past its measured length was measured short: the length follows.
    if (!cd_ && mode_ == DeviceMode::Playing && ms > length_) length_ = ms;
    // MPEG system streams report positions ahead (until the first seek) and past the end.
    return qBound(0, ms, length_);
}

void GstPlayerDevice::seek(int ms) {
    requireOpen();
    ensurePipeline();
    // A paused device stays paused at the new place; a playing one stops there.
    const bool paused = mode() == DeviceMode::Paused;
    // playbin refuses every seek once the file handed over failed: the file is opened afresh
    // (nothing is handed to it; it ends, and the player meets that failure, as ever). The
    // failure's error may still wait in the queue, or come just after the refusal.
    const auto reopenAfterHandedFailure = [&] {
        if (cd_) return false;
        drainBus();
        if (!handOver_->handedHasFailed()) return false;
        teardown();
        open_ = false;
        openPipeline();
        return true;
    };
    reopenAfterHandedFailure();
    const auto moveTo = [&](int target) {
        if (mode_ == DeviceMode::Playing || mode_ == DeviceMode::Paused)
            gst_element_set_state(pipeline_, GST_STATE_PAUSED);
        mode_ = paused ? DeviceMode::Paused : DeviceMode::Stopped;
        return gst_element_seek_simple(pipeline_, GST_FORMAT_TIME,
                                       GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                       gint64(target) * NsPerMs);
    };
    int target = qBound(0, ms, length_);
    bool moved = moveTo(target);
    if (!moved && reopenAfterHandedFailure()) moved = moveTo(target = qBound(0, ms, length_));
    if (!moved) throw SonabelError(QStringLiteral("The device cannot move to %1 ms.").arg(target));
    waitForPreroll("seek in");
    handOver_->eosGeneration = 0;
    positionOffset_ = 0;
    lastPosition_ = target;
}

int GstPlayerDevice::length() const {
    requireOpen();
    return length_;
}

int GstPlayerDevice::trackPosition(int track) const {
    requireOpen();
    const int ms = toc_.trackPositionMs(track);
    if (!cd_ || ms < 0) throw SonabelError(QStringLiteral("There is no track %1.").arg(track));
    return ms;
}

int GstPlayerDevice::trackLength(int track) const {
    requireOpen();
    const int ms = toc_.trackLengthMs(track);
    if (!cd_ || ms < 0) throw SonabelError(QStringLiteral("There is no track %1.").arg(track));
    return ms;
}

DeviceMode GstPlayerDevice::mode() const {
    if (!open_) return DeviceMode::NotReady;
    if (mode_ == DeviceMode::Playing && endOfStream()) return DeviceMode::Stopped;
    return mode_;
}

QString GstPlayerDevice::cdIdentity() { return CdDrive(options_.cdSource).identityText(); }

bool GstPlayerDevice::hasVideo() const { return hasVideo_; }

MediaTags GstPlayerDevice::tags() const {
    if (!open_ || cd_) return {};
    if (!tags_) tags_ = ReadMediaTags(fileName_);
    return *tags_;
}
