/*
 * Exposes the player on the session bus as two Qt D-Bus adaptors, one for the application and one
 * for its playback. Qt exports properties and slots under the names spelled here, so renaming one
 * changes what bus clients see. Fixed answers are given inline, while the playback adaptor's
 * yes/no capabilities are looked up by name through `now` and turned into booleans by `flag`. Both
 * adaptors keep a pointer to the same kind of `Mpris` object.
 */
#pragma once
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

class Mpris;

// org.mpris.MediaPlayer2: who the player is, and bringing it forward or ending it.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)
public:
    // Qt deletes an adaptor together with the object it is attached to, so create it with `new`
    // and not on the stack.
    explicit MprisRootAdaptor(Mpris* mpris);

    QString Identity() const { return QStringLiteral("Sonabel"); }
    /// The installed desktop entry, sonabel.desktop, without its extension.
    QString DesktopEntry() const { return QStringLiteral("sonabel"); }
    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    // False tells clients not to look for the separate track-list interface.
    bool HasTrackList() const { return false; }
    QStringList SupportedUriSchemes() const { return {QStringLiteral("file")}; }
    QStringList SupportedMimeTypes() const;

public slots:
    void Raise();
    void Quit();

private:
    Mpris* mpris_;
};

// org.mpris.MediaPlayer2.Player: the transport, the modes and what plays.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(QString LoopStatus READ LoopStatus WRITE setLoopStatus)
    Q_PROPERTY(bool Shuffle READ Shuffle WRITE setShuffle)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(double Volume READ Volume)
    Q_PROPERTY(double Rate READ Rate)
    Q_PROPERTY(double MinimumRate READ Rate)
    Q_PROPERTY(double MaximumRate READ Rate)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ CanPlay)
    Q_PROPERTY(bool CanPause READ CanPause)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)
public:
    explicit MprisPlayerAdaptor(Mpris* mpris);

    QString PlaybackStatus() const;
    QString LoopStatus() const;
    void setLoopStatus(const QString& status);
    bool Shuffle() const;
    void setShuffle(bool on);
    QVariantMap Metadata() const;
    // In microseconds, like `mpris:length`. The map built by MprisPlayerProperties has no Position
    // entry, so looking this name up there would find nothing.
    qlonglong Position() const;
    /// The device has no volume of its own: the desktop's mixer sets it.
    double Volume() const { return 1.0; }
    // Also read for MinimumRate and MaximumRate, so the announced range runs from 1.0 to 1.0, and
    // with no WRITE accessor clients cannot set another speed.
    double Rate() const { return 1.0; }
    bool CanGoNext() const { return flag("CanGoNext"); }
    bool CanGoPrevious() const { return flag("CanGoPrevious"); }
    bool CanPlay() const { return flag("CanPlay"); }
    bool CanPause() const { return flag("CanPause"); }
    bool CanSeek() const { return flag("CanSeek"); }
    // A constant, hence absent from the properties that MprisPlayerProperties compiles for change
    // announcements.
    bool CanControl() const { return true; }

public slots:
    void PlayPause();
    void Play();
    void Pause();
    void Stop();
    void Next();
    void Previous();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    /// Answers a URI that cannot be opened with an error (the message says why).
    void OpenUri(const QString& Uri, const QDBusMessage& message);

signals:
    void Seeked(qlonglong Position);

private:
    /// One of the announced properties, as it is now.
    QVariant now(const char* name) const;
    // The name must match a property key exactly: an invalid QVariant converts to false, so a
    // misspelt name that yields one would look like a missing capability instead of an error.
    bool flag(const char* name) const { return now(name).toBool(); }

    Mpris* mpris_;
};
