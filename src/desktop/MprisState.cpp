/*
 * Turns one MprisView snapshot into the values shown on the bus, without touching the bus or the
 * player. MprisPlayerProperties gathers the whole set, taking status, loop mode and metadata from
 * the helpers above it; the metadata in turn relies on the title and track-id helpers.
 * MprisChangedProperties then compares two such sets, so a caller can keep the previous map and
 * announce just the differences.
 */
#include "desktop/MprisState.h"

#include "core/MediaKinds.h"

#include <QDBusObjectPath>
#include <QFileInfo>
#include <QUrl>

QString MprisPlaybackStatus(const MprisView& v) {
    // Tested first, so a leftover playState of 1 or 2 cannot make an idle player look active.
    if (!v.isPlaying) return QStringLiteral("Stopped");
    // The blank phase of the pause blink (0) is still a pause.
    if (v.playState == 2 || v.playState == 0) return QStringLiteral("Paused");
    return QStringLiteral("Playing");
}

QString MprisLoopStatus(bool loop) { return loop ? QStringLiteral("Playlist") : QStringLiteral("None"); }

bool MprisLoopFromStatus(const QString& status, bool current) {
    if (status == QLatin1String("None")) return false;
    if (status == QLatin1String("Playlist")) return true;
    return current;
}

QString MprisNoTrack() { return QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"); }

// Row 0 is a real entry and gives a path ending in Entry/0. The id follows the row, so an entry
// that moves to another row gets another id.
QString MprisTrackId(int row) {
    // Paths under /org/mpris are reserved for the interface itself.
    return row < 0 ? MprisNoTrack() : QStringLiteral("/org/kestrane/Sonabel/Entry/%1").arg(row);
}

QString MprisTitle(const MprisView& v) {
    if (v.mediaKind == 2) return v.titleBox;
    const QString fileName = QFileInfo(v.playingPath).fileName();
    // An entry is described by its file name until the user edits the description.
    const bool edited = !v.description.isEmpty() && v.description != fileName;
    if (!edited && !v.tags.title.isEmpty()) return v.tags.title;
    if (!v.description.isEmpty()) return v.description;
    return fileName;
}

QVariantMap MprisMetadata(const MprisView& v) {
    QVariantMap m;
    if (!v.isPlaying) {
        m.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(MprisNoTrack())));
        return m;
    }
    m.insert(QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath(MprisTrackId(v.playingItem))));
    m.insert(QStringLiteral("xesam:title"), MprisTitle(v));
    // Widened before multiplying: a 50-minute track is 3,000,000 ms, and its 3,000,000,000 µs
    // would overflow a 32-bit int.
    m.insert(QStringLiteral("mpris:length"), qlonglong(v.trackLengthMs) * 1000);
    if (!v.playingPath.isEmpty())
        m.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(v.playingPath).toString(QUrl::FullyEncoded));
    if (v.mediaKind == 2) return m;  // a CD track's titles are in its title
    // Wrapped in a list even for one name, because clients expect a list of strings under this
    // key.
    if (!v.tags.artist.isEmpty()) m.insert(QStringLiteral("xesam:artist"), QStringList{v.tags.artist});
    if (!v.tags.album.isEmpty()) m.insert(QStringLiteral("xesam:album"), v.tags.album);
    if (v.tags.trackNumber > 0) m.insert(QStringLiteral("xesam:trackNumber"), v.tags.trackNumber);
    return m;
}

QVariantMap MprisPlayerProperties(const MprisView& v) {
    const bool hasEntries = v.entryCount > 0;
    return {
        {QStringLiteral("PlaybackStatus"), MprisPlaybackStatus(v)},
        {QStringLiteral("LoopStatus"), MprisLoopStatus(v.loop)},
        {QStringLiteral("Shuffle"), v.shuffle},
        {QStringLiteral("Metadata"), MprisMetadata(v)},
        {QStringLiteral("CanGoNext"), hasEntries},
        {QStringLiteral("CanGoPrevious"), hasEntries},
        {QStringLiteral("CanPlay"), hasEntries && v.playEnabled},
        // PAUSE acts only on an entry of a playable kind that was started.
        {QStringLiteral("CanPause"), v.isPlaying && v.mediaKind >= 0},
        {QStringLiteral("CanSeek"), v.isPlaying && v.seekable && v.trackLengthMs > 0},
    };
}

QVariantMap MprisChangedProperties(const QVariantMap& before, const QVariantMap& now) {
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto old = before.constFind(it.key());
        // A missing key must be caught first, since `old` is then the end iterator and may not be
        // dereferenced. Keys found only in `before` are not reported, which suits maps that carry
        // a fixed set of keys.
        if (old == before.cend() || old.value() != it.value()) changed.insert(it.key(), it.value());
    }
    return changed;
}

QStringList MprisMimeTypes() { return MediaMimeTypes(); }
