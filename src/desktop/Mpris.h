#pragma once
#include "desktop/MprisState.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class MprisRootAdaptor;
class MprisPlayerAdaptor;

// What the media-player object asks of the player behind it; the main window implements it
// (frame/MprisWindowControl). Each call runs inside the window's error guard.
class MprisPlayerControl {
public:
    virtual ~MprisPlayerControl() = default;
    /// Runs the named action (PLAY, PAUSE, STOP, PLAYNEXT, PLAYPREV, LOOP, SHUFFLE) as its key
    /// does.
    virtual void run(const QString& action) = 0;
    /// Brings the main window back, from the notification area too, and to the front.
    virtual void raise() = 0;
    /// Closes the main window as its close box does (the close question included).
    virtual void quit() = 0;
    /// Moves the entry playing to `ms` from its start (0 … TrackLength) as a keyboard move of
    /// the slider does: a playing entry plays on from there, a paused one stays paused.
    virtual void seek(int ms) = 0;
    /// Where the entry playing is, in ms from its start; 0 when nothing plays.
    virtual int position() const = 0;
    /// Appends the local media file `path` to the current play list and plays it, as the file
    /// list's double-click does.
    virtual void openFile(const QString& path) = 0;
    /// The player's state now.
    virtual MprisView view() const = 0;
};

// Sonabel on the session bus as a media player (MPRIS2): the object /org/mpris/MediaPlayer2
// with the interfaces org.mpris.MediaPlayer2 and org.mpris.MediaPlayer2.Player, under the name
// org.mpris.MediaPlayer2.sonabel. Media keys, the desktop's sound menu and tools such as
// playerctl drive the player through it.
//
// Every request runs once the bus call has been answered (on the next turn of the event loop),
// through the player control, so that a question the action asks never holds the caller's reply. The
// object announces changes of the announced player properties with PropertiesChanged (Qt does
// not send it for adaptors) and moves of the position with Seeked. Times on the bus are µs.
class Mpris : public QObject {
    Q_OBJECT
public:
    static constexpr const char* ServiceName = "org.mpris.MediaPlayer2.sonabel";
    static constexpr const char* ObjectPath = "/org/mpris/MediaPlayer2";
    static constexpr const char* PlayerInterface = "org.mpris.MediaPlayer2.Player";

    explicit Mpris(MprisPlayerControl& control, QObject* parent = nullptr);
    ~Mpris() override;

    /// Puts the object on `bus` under ServiceName, or ServiceName + ".instance<pid>" when
    /// another Sonabel holds that name. Returns false, and does nothing else, when the bus is
    /// not connected or refuses the object.
    bool attach(const QDBusConnection& bus);
    bool attached() const { return bus_.has_value(); }
    /// The name owned on the bus; empty while not attached.
    QString serviceName() const { return serviceName_; }

    /// Sends PropertiesChanged with the announced player properties that changed since the
    /// last announcement (nothing when none did, or while not attached).
    void refresh();
    /// refresh() once the handler running now is over; several requests give one refresh.
    void scheduleRefresh();
    /// Sends Seeked with the position now.
    void announceSeek();

    // The requests of the adaptors (each queued to run after the bus call returns).
    void playPause();
    void play();
    void pause();
    void stop();
    void next();
    void previous();
    /// Moves by `offsetUs`; before the start gives the start, past the end acts as Next.
    void seekBy(qlonglong offsetUs);
    /// Moves to `positionUs` when `trackId` is the entry playing and the position lies within
    /// it; otherwise nothing.
    void setPosition(const QString& trackId, qlonglong positionUs);
    /// Opens a validated local path (see MprisOpenRefusal).
    void openPath(const QString& path);
    void setLoopStatus(const QString& status);
    void setShuffle(bool on);
    void raise();
    void quit();

    /// Sends an answer of the adaptors' own (an error) on the bus.
    void reply(const QDBusMessage& answer);

    MprisView view() const { return control_.view(); }
    /// The position in µs (0 while nothing plays).
    qlonglong positionUs() const;

private:
    void later(std::function<void()> step);
    void run(const char* action);
    void seekTo(int ms);

    MprisPlayerControl& control_;
    MprisRootAdaptor* root_;
    MprisPlayerAdaptor* player_;
    std::optional<QDBusConnection> bus_;
    QString serviceName_;
    QVariantMap announced_;      // the player properties as last announced
    bool refreshPending_ = false;
};

/// Why the URI given to OpenUri cannot be opened, as the message of the bus error; empty when
/// it can, and then `path` is the local file. Only existing local media files can be opened,
/// whose path a play list can store.
QString MprisOpenRefusal(const QString& uri, QString* path);
