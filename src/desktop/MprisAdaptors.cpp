/*
 * Passes property reads and method calls from the bus on to the Mpris object that owns the
 * adaptors. Reads of the player's state are answered at once from the current view, while setters
 * and control methods only queue work there and return before the player has acted. OpenUri also
 * judges its argument first, so that it can answer with an error.
 */
#include "desktop/MprisAdaptors.h"

#include "desktop/Mpris.h"

#include <QDBusError>

MprisRootAdaptor::MprisRootAdaptor(Mpris* mpris) : QDBusAbstractAdaptor(mpris), mpris_(mpris) {}

QStringList MprisRootAdaptor::SupportedMimeTypes() const { return MprisMimeTypes(); }

void MprisRootAdaptor::Raise() { mpris_->raise(); }

void MprisRootAdaptor::Quit() { mpris_->quit(); }

MprisPlayerAdaptor::MprisPlayerAdaptor(Mpris* mpris) : QDBusAbstractAdaptor(mpris), mpris_(mpris) {}

// Looks the property up in the same map the change signals are built from, so a read and a signal
// agree; a name not in the map gives an invalid QVariant.
QVariant MprisPlayerAdaptor::now(const char* name) const {
    return MprisPlayerProperties(mpris_->view()).value(QString::fromLatin1(name));
}

QString MprisPlayerAdaptor::PlaybackStatus() const { return MprisPlaybackStatus(mpris_->view()); }

QString MprisPlayerAdaptor::LoopStatus() const { return MprisLoopStatus(mpris_->view().loop); }

void MprisPlayerAdaptor::setLoopStatus(const QString& status) { mpris_->setLoopStatus(status); }

bool MprisPlayerAdaptor::Shuffle() const { return mpris_->view().shuffle; }

void MprisPlayerAdaptor::setShuffle(bool on) { mpris_->setShuffle(on); }

QVariantMap MprisPlayerAdaptor::Metadata() const { return MprisMetadata(mpris_->view()); }

qlonglong MprisPlayerAdaptor::Position() const { return mpris_->positionUs(); }

void MprisPlayerAdaptor::PlayPause() { mpris_->playPause(); }
void MprisPlayerAdaptor::Play() { mpris_->play(); }
void MprisPlayerAdaptor::Pause() { mpris_->pause(); }
void MprisPlayerAdaptor::Stop() { mpris_->stop(); }
void MprisPlayerAdaptor::Next() { mpris_->next(); }
void MprisPlayerAdaptor::Previous() { mpris_->previous(); }
void MprisPlayerAdaptor::Seek(qlonglong Offset) { mpris_->seekBy(Offset); }

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    mpris_->setPosition(TrackId.path(), Position);
}

// The address is checked before the method returns, while the caller still waits for its reply;
// only the opening itself is queued.
void MprisPlayerAdaptor::OpenUri(const QString& Uri, const QDBusMessage& message) {
    QString path;
    const QString refusal = MprisOpenRefusal(Uri, &path);
    if (!refusal.isEmpty()) {
        mpris_->reply(message.createErrorReply(QDBusError::NotSupported, refusal));
        // Keeps Qt from sending its automatic success reply as well when the method returns.
        message.setDelayedReply(true);  // the error is the answer
        return;
    }
    mpris_->openPath(path);
}
