#include "media/FluidMidiSource.h"

#include "platform/Error.h"
#include "platform/FileNames.h"
#include "media/GstHandle.h"
#include "media/MidiTempoMap.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>

#include <fluidsynth.h>
#include <gst/app/gstappsrc.h>

#include <memory>
#include <mutex>

namespace {
constexpr int Rate = 44100;
constexpr int BlockFrames = 2048;  // about 46 ms a buffer

// The General MIDI soundfont, where fluiddec looks for one: sounds/sf3 and sounds/sf2 under
// $XDG_DATA_DIRS, Debian's default-GM first; /usr/share when the session leaves it out.
QString FindSoundFont() {
    QStringList dirs = qEnvironmentVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share")
                           .split(':', Qt::SkipEmptyParts);
    dirs << QStringLiteral("/usr/share");
    for (const QString& dir : dirs)
        for (const char* sub : {"/sounds/sf3", "/sounds/sf2"}) {
            const QDir fonts(dir + sub);  // file-names: the system's own soundfont folders
            for (const char* name : {"default-GM.sf3", "default-GM.sf2"})
                if (fonts.exists(name)) return fonts.filePath(name);
            const QStringList any = fonts.entryList({"*.sf2", "*.sf3"}, QDir::Files, QDir::Name);  // file-names: as above
            if (!any.isEmpty()) return fonts.filePath(any.first());
        }
    return {};
}

// fluidsynth tells its warnings on standard error; its errors surface as the calls' results.
void QuietFluidLog() {
    static const bool done = [] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
        return true;
    }();
    (void)done;
}

// One open MIDI file: the synthesizer with its soundfont and the player of the file, driven by
// the samples rendered (player.timing-source "sample"), so it runs as fast as the pipeline
// asks. appsrc calls need-data on its streaming thread and seek-data from the seeking thread
// while the streaming waits; the mutex keeps them apart all the same.
class MidiRenderer {
public:
    MidiRenderer(QByteArray file, MidiTempoMap map, const QString& soundFont)
        : file_(std::move(file)), map_(std::move(map)) {
        QuietFluidLog();
        settings_ = new_fluid_settings();
        fluid_settings_setstr(settings_, "player.timing-source", "sample");
        fluid_settings_setint(settings_, "synth.lock-memory", 0);
        fluid_settings_setnum(settings_, "synth.sample-rate", Rate);
        synth_ = new_fluid_synth(settings_);
        if (!synth_ || fluid_synth_sfload(synth_, FileNames::encode(soundFont).constData(), 1) == FLUID_FAILED)
            throw SonabelError(QStringLiteral("The soundfont \"%1\" cannot be loaded.").arg(soundFont));
        endFrame_ = qint64(map_.lengthMs()) * Rate / 1000;
        startAt(0);
    }
    ~MidiRenderer() {
        if (player_) delete_fluid_player(player_);
        if (synth_) delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    MidiRenderer(const MidiRenderer&) = delete;
    MidiRenderer& operator=(const MidiRenderer&) = delete;

    qint64 durationNs() const { return gint64(map_.lengthMs()) * GST_MSECOND; }

    // A new player from `frame` on: fluidsynth's seek, before it plays, sends the programs and
    // controllers up to that tick and no notes.
    void startAt(qint64 frame) {
        std::lock_guard lock(mutex_);
        if (player_) delete_fluid_player(player_);
        fluid_synth_system_reset(synth_);
        player_ = new_fluid_player(synth_);
        if (!player_ || fluid_player_add_mem(player_, file_.constData(), size_t(file_.size())) != FLUID_OK)
            throw SonabelError(QStringLiteral("The MIDI file cannot be read by the synthesizer."));
        frame_ = qBound<qint64>(0, frame, endFrame_);
        const long long tick = map_.tickAt(double(frame_) * 1000.0 / Rate);
        if (tick > 0) fluid_player_seek(player_, int(qMin<long long>(tick, INT_MAX)));
        fluid_player_play(player_);
    }

    // The next block, or nothing at the end of the tempo map.
    GstBuffer* render() {
        std::lock_guard lock(mutex_);
        const qint64 frames = qMin<qint64>(BlockFrames, endFrame_ - frame_);
        if (frames <= 0) return nullptr;
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, gsize(frames) * 2 * sizeof(float), nullptr);
        GstMapInfo info;
        gst_buffer_map(buffer, &info, GST_MAP_WRITE);
        auto* samples = reinterpret_cast<float*>(info.data);
        fluid_synth_write_float(synth_, int(frames), samples, 0, 2, samples, 1, 2);
        gst_buffer_unmap(buffer, &info);
        GST_BUFFER_PTS(buffer) = gst_util_uint64_scale_int(guint64(frame_), GST_SECOND, Rate);
        GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale_int(guint64(frames), GST_SECOND, Rate);
        frame_ += frames;
        return buffer;
    }

private:
    QByteArray file_;
    MidiTempoMap map_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    std::mutex mutex_;
    qint64 frame_ = 0, endFrame_ = 0;
};

using Renderer = std::shared_ptr<MidiRenderer>;

void NeedData(GstAppSrc* source, guint, gpointer data) {
    GstBuffer* buffer = (*static_cast<Renderer*>(data))->render();
    if (buffer) gst_app_src_push_buffer(source, buffer);
    else gst_app_src_end_of_stream(source);
}

gboolean SeekData(GstAppSrc*, guint64 ns, gpointer data) {
    try {
        (*static_cast<Renderer*>(data))->startAt(qint64(gst_util_uint64_scale_int(ns, Rate, GST_SECOND)));
        return TRUE;
    } catch (...) {
        return FALSE;  // the seek fails; the device tells it
    }
}

void DeleteRenderer(gpointer data) { delete static_cast<Renderer*>(data); }

// playbin made the appsrc of "appsrc://": raw float samples in time, seekable.
void OnSourceSetup(GstElement*, GstElement* source, gpointer data) {
    if (!GST_IS_APP_SRC(source)) return;
    const Renderer& renderer = *static_cast<Renderer*>(data);
    gsth::Caps caps(gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "F32LE", "layout",
                                        G_TYPE_STRING, "interleaved", "rate", G_TYPE_INT, Rate,
                                        "channels", G_TYPE_INT, 2, nullptr));
    g_object_set(source, "caps", caps.get(), "format", GST_FORMAT_TIME, "stream-type",
                 GST_APP_STREAM_TYPE_SEEKABLE, "duration", guint64(renderer->durationNs()), nullptr);
    GstAppSrcCallbacks callbacks = {};
    callbacks.need_data = NeedData;
    callbacks.seek_data = SeekData;
    gst_app_src_set_callbacks(GST_APP_SRC(source), &callbacks, new Renderer(renderer), DeleteRenderer);
}

void DeleteSetupData(gpointer data, GClosure*) { delete static_cast<Renderer*>(data); }

// The file's bytes when it is a regular file that starts as a MIDI file.
QByteArray ReadMidiBytes(const QString& path) {
    QFile file;
    if (!OpenRegularFile(file, path) || file.peek(4) != "MThd") return {};
    return file.read(MaxMidiFileBytes);
}
}  // namespace

bool IsFluidMidiFile(const QString& path) {
    QFile file;
    if (!OpenRegularFile(file, path)) return false;
    const QByteArray head = file.read(14);
    return head.size() == 14 && head.startsWith("MThd") && !(quint8(head[12]) & 0x80);
}

bool InstallFluidMidiSource(GstElement* playbin, const QString& path) {
    QByteArray bytes = ReadMidiBytes(path);
    if (bytes.isEmpty()) return false;
    std::optional<MidiTempoMap> map = ReadMidiTempoMap(bytes);
    if (!map || map->ticksPerQuarter == 0) return false;  // SMPTE timing, or damage said elsewhere
    // fluidsynth's player reads as many tracks as the header counts: it gets those there are.
    bytes[10] = char(map->trackCount >> 8);
    bytes[11] = char(map->trackCount & 0xFF);
    const QString soundFont = FindSoundFont();
    if (soundFont.isEmpty())
        throw SonabelError(QStringLiteral("MIDI files cannot be played: no General MIDI soundfont is "
                                          "installed (such as timgm6mb-soundfont)."));
    auto renderer = std::make_shared<MidiRenderer>(std::move(bytes), std::move(*map), soundFont);
    g_object_set(playbin, "uri", "appsrc://", nullptr);
    g_signal_connect_data(playbin, "source-setup", G_CALLBACK(OnSourceSetup), new Renderer(renderer),
                          DeleteSetupData, GConnectFlags(0));
    return true;
}
