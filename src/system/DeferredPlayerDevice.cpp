/*
 * Stands in for a player device that the factory makes on first need. The file name and device
 * type set before then are recorded here and handed over when device() makes the real one. Calls
 * that need a device go through device(), while those with an obvious idle answer test device_ and
 * leave it unmade.
 */
#include "system/DeferredPlayerDevice.h"

#include "platform/Error.h"

DeferredPlayerDevice::DeferredPlayerDevice(PlayerDeviceOptions options, Factory factory,
                                           QObject* parent)
    : PlayerDevice(parent), options_(std::move(options)), factory_(std::move(factory)) {}

DeferredPlayerDevice::~DeferredPlayerDevice() = default;

// Const, because position() or length() may be the first call that needs the device. If the
// factory throws or returns null, device_ stays empty and the next call tries again.
PlayerDevice& DeferredPlayerDevice::device() const {
    if (device_) return *device_;
    std::unique_ptr<PlayerDevice> made = factory_(options_);
    if (!made) throw SonabelError(QStringLiteral("The player device could not be made."));
    // What was set so far is replayed before the signals are connected, so nothing emitted by
    // these setters is forwarded.
    made->setObjectName(objectName());
    made->setFileName(fileName_);
    made->setDeviceType(deviceType_);
    auto* self = const_cast<DeferredPlayerDevice*>(this);
    connect(made.get(), &PlayerDevice::notify, self, &PlayerDevice::notify);
    connect(made.get(), &PlayerDevice::videoChanged, self, &PlayerDevice::videoChanged);
    connect(made.get(), &PlayerDevice::ended, self, &PlayerDevice::ended);
    connect(made.get(), &PlayerDevice::nextStarted, self, &PlayerDevice::nextStarted);
    // The real device's own signals are found by name: its class lives in the media module.
    if (made->metaObject()->indexOfSignal("frameReady(QImage)") >= 0)
        connect(made.get(), SIGNAL(frameReady(QImage)), self, SIGNAL(frameReady(QImage)));
    // The signature is matched as text at run time; a device without this signal is used all the
    // same, and videoProblem() then stays empty.
    if (made->metaObject()->indexOfSignal("videoProblemChanged(QString)") >= 0)
        connect(made.get(), SIGNAL(videoProblemChanged(QString)), self,
                SLOT(takeVideoProblem(QString)));
    // Stored last: if a step above throws, the half-prepared device is destroyed instead of being
    // kept.
    device_ = std::move(made);
    return *device_;
}

// Stored before the signal, so a receiver that calls videoProblem() already gets the new text.
void DeferredPlayerDevice::takeVideoProblem(const QString& text) {
    videoProblem_ = text;
    emit videoProblemChanged(text);
}

void DeferredPlayerDevice::setFileName(const QString& path) {
    fileName_ = path;
    if (device_) device_->setFileName(path);
}

// Once made, the real device is asked, so a name it changed by itself is the one returned.
QString DeferredPlayerDevice::fileName() const {
    return device_ ? device_->fileName() : fileName_;
}

void DeferredPlayerDevice::setDeviceType(DeviceType type) {
    deviceType_ = type;
    if (device_) device_->setDeviceType(type);
}

void DeferredPlayerDevice::requestNotify() { device().requestNotify(); }
void DeferredPlayerDevice::open() { device().open(); }
void DeferredPlayerDevice::setTimeFormatMs() { device().setTimeFormatMs(); }
void DeferredPlayerDevice::play() { device().play(); }
void DeferredPlayerDevice::pause() { device().pause(); }
void DeferredPlayerDevice::stop() { device().stop(); }

void DeferredPlayerDevice::setNextFile(const QString& path) {
    if (device_) device_->setNextFile(path);  // nothing plays that could go on otherwise
}

void DeferredPlayerDevice::close() {
    if (device_) device_->close();  // nothing was ever open otherwise
}

int DeferredPlayerDevice::position() const { return device().position(); }
void DeferredPlayerDevice::seek(int ms) { device().seek(ms); }
int DeferredPlayerDevice::length() const { return device().length(); }
// Tests the option first, so a null reader is returned without making the device.
PlayerDevice::HeaderLengthReader DeferredPlayerDevice::headerLengthReader() {
    return options_.lengthFromHeaders ? device().headerLengthReader() : nullptr;
}
int DeferredPlayerDevice::trackPosition(int track) const { return device().trackPosition(track); }
int DeferredPlayerDevice::trackLength(int track) const { return device().trackLength(track); }

// Asking for the mode does not make the device, unlike asking for the position or a length.
DeviceMode DeferredPlayerDevice::mode() const {
    return device_ ? device_->mode() : DeviceMode::NotReady;
}

QString DeferredPlayerDevice::cdIdentity() { return device().cdIdentity(); }

bool DeferredPlayerDevice::hasVideo() const { return device_ && device_->hasVideo(); }
MediaTags DeferredPlayerDevice::tags() const { return device_ ? device_->tags() : MediaTags{}; }
