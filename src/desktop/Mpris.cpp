/*
 * Turns requests from the session bus into named player actions and tells the bus what changed.
 * The requests go through later(), which queues a step and schedules a refresh after it; refresh()
 * compares the current properties with announced_ and sends only the differences. Nothing is sent
 * until attach() has succeeded, because bus_ stays empty until then.
 */
#include "desktop/Mpris.h"

#include "core/MediaKinds.h"
#include "desktop/MprisAdaptors.h"
#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

Mpris::Mpris(MprisPlayerControl& control, QObject* parent)
    : QObject(parent),
      control_(control),
      root_(new MprisRootAdaptor(this)),
      player_(new MprisPlayerAdaptor(this)) {}

Mpris::~Mpris() {
    if (!bus_) return;
    bus_->unregisterObject(QString::fromLatin1(ObjectPath));
    bus_->unregisterService(serviceName_);
}

bool Mpris::attach(const QDBusConnection& bus) {
    if (bus_ || !bus.isConnected()) return false;
    QDBusConnection connection = bus;
    // The object is registered before the name, so a client that sees the name appear already
    // finds the object behind it.
    if (!connection.registerObject(QString::fromLatin1(ObjectPath), this,
                                   QDBusConnection::ExportAdaptors))
        return false;
    QString name = QString::fromLatin1(ServiceName);
    if (!connection.registerService(name)) {
        // Another Sonabel plays already: this one takes a name of its own.
        name += QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
        if (!connection.registerService(name)) {
            // Takes the object off again, so a failed attach leaves nothing registered and can be
            // tried anew.
            connection.unregisterObject(QString::fromLatin1(ObjectPath));
            return false;
        }
    }
    bus_ = connection;
    serviceName_ = name;
    // The state now is the baseline: the first refresh reports only what changed since attaching.
    announced_ = MprisPlayerProperties(view());
    return true;
}

void Mpris::refresh() {
    // Cleared before the early return; otherwise one refresh while not attached would block every
    // later scheduleRefresh().
    refreshPending_ = false;
    if (!bus_) return;
    const QVariantMap now = MprisPlayerProperties(view());
    const QVariantMap changed = MprisChangedProperties(announced_, now);
    announced_ = now;
    if (changed.isEmpty()) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(ObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(PlayerInterface) << changed << QStringList();
    bus_->send(signal);
}

void Mpris::scheduleRefresh() {
    if (refreshPending_) return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
}

void Mpris::announceSeek() {
    if (bus_) emit player_->Seeked(positionUs());
}

void Mpris::reply(const QDBusMessage& answer) {
    if (bus_) bus_->send(answer);
}

qlonglong Mpris::positionUs() const {
    if (!view().isPlaying) return 0;
    // Widened before multiplying: as an int, the product would overflow after about 35 minutes
    // (2,147,483 ms).
    return qlonglong(control_.position()) * 1000;
}

// The step reads the player's state when it runs, not when the request came in. Queued on this
// object, it is dropped if the object is destroyed first.
void Mpris::later(std::function<void()> step) {
    QMetaObject::invokeMethod(
        this,
        [this, step = std::move(step)] {
            step();
            scheduleRefresh();
        },
        Qt::QueuedConnection);
}

void Mpris::run(const char* action) {
    control_.run(QString::fromLatin1(action));
}

// PAUSE toggles: it pauses a playing entry and resumes a paused one; PLAY starts one.
void Mpris::playPause() {
    later([this] { run(view().isPlaying ? "PAUSE" : "PLAY"); });
}

void Mpris::play() {
    later([this] {
        // PAUSE toggles, so it is run only from "Paused"; a Play request during playback does
        // nothing.
        const QString status = MprisPlaybackStatus(view());
        if (status == QLatin1String("Paused")) run("PAUSE");
        else if (status == QLatin1String("Stopped")) run("PLAY");
    });
}

void Mpris::pause() {
    later([this] {
        if (MprisPlaybackStatus(view()) == QLatin1String("Playing")) run("PAUSE");
    });
}

void Mpris::stop() {
    later([this] { run("STOP"); });
}

void Mpris::next() {
    later([this] { run("PLAYNEXT"); });
}

void Mpris::previous() {
    later([this] { run("PLAYPREV"); });
}

void Mpris::seekTo(int ms) {
    control_.seek(ms);
    announceSeek();
}

void Mpris::seekBy(qlonglong offsetUs) {
    later([this, offsetUs] {
        const MprisView v = view();
        if (!MprisPlayerProperties(v).value(QStringLiteral("CanSeek")).toBool()) return;
        // At 10,000 ms an offset of -15,000,000 µs gives -5,000, which is raised to 0 below. In a
        // 200,000 ms track, 195,000 plus 10,000 ms passes the end and runs PLAYNEXT; a target
        // equal to the length still seeks.
        const qlonglong target = positionUs() / 1000 + offsetUs / 1000;
        if (target > v.trackLengthMs) {
            run("PLAYNEXT");
            return;
        }
        seekTo(int(qMax<qlonglong>(0, target)));
    });
}

void Mpris::setPosition(const QString& trackId, qlonglong positionUs) {
    later([this, trackId, positionUs] {
        const MprisView v = view();
        if (!MprisPlayerProperties(v).value(QStringLiteral("CanSeek")).toBool()) return;
        if (trackId != MprisTrackId(v.playingItem)) return;  // asked about an entry gone by
        // The length is converted to µs for the comparison, so a position a fraction of a
        // millisecond past the end is refused too.
        if (positionUs < 0 || positionUs > qlonglong(v.trackLengthMs) * 1000) return;
        seekTo(int(positionUs / 1000));
    });
}

void Mpris::openPath(const QString& path) {
    later([this, path] {
        control_.openFile(path);
    });
}

void Mpris::setLoopStatus(const QString& status) {
    later([this, status] {
        const bool loop = view().loop;
        // LOOP toggles, so it runs only when the wanted mode differs. Otherwise removing the
        // announced value makes the refresh that follows see LoopStatus as missing, and send it
        // again.
        if (MprisLoopFromStatus(status, loop) != loop) run("LOOP");
        // A status the player has no mode for is answered with the one in force.
        else announced_.remove(QStringLiteral("LoopStatus"));
    });
}

void Mpris::setShuffle(bool on) {
    later([this, on] {
        // SHUFFLE toggles too, so asking for the mode already in force must not run it.
        if (view().shuffle != on) run("SHUFFLE");
    });
}

void Mpris::raise() {
    later([this] {
        control_.raise();
    });
}

void Mpris::quit() {
    later([this] {
        control_.quit();
    });
}

QString MprisOpenRefusal(const QString& uri, QString* path) {
    const QUrl url(uri);
    if (!url.isValid() || !url.isLocalFile())
        return QStringLiteral("Sonabel opens only local files: %1").arg(uri);
    const QString local = FileNames::pathOfUrl(url);  // the path's bytes, UTF-8 or not
    for (const QChar c : local)
        if (c == u'\r' || c == u'\n' || c == QChar(0))
            return QStringLiteral("A path with a line break cannot be stored in a play list: %1").arg(uri);
    if (FileNames::holdsRawBytes(local))
        return QStringLiteral("A path that is not UTF-8 text cannot be stored in a play list: %1")
            .arg(uri);
    // Directories fail here as well, since isFile() is true only for files and links to them.
    if (!QFileInfo(local).isFile()) return QStringLiteral("File not found: %1").arg(local);
    if (!HasMediaExtension(local)) return QStringLiteral("Not a media file: %1").arg(local);
    // Written only once every check has passed; on a refusal the caller's string is untouched.
    if (path) *path = local;
    return {};
}
