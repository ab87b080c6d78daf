#include "playback/MediaStart.h"

#include "core/MediaKinds.h"
#include "platform/Error.h"
#include "platform/FileNames.h"
#include "platform/PlayerDevice.h"

namespace {
// The device's own text often names no file ("Could not determine type of stream."): the
// message says which one, unless the device's text does already.
void OpenNamingTheFile(PlayerDevice& mplayer, const QString& path) {
    try {
        mplayer.open();
    } catch (const SonabelError& e) {
        if (e.message().contains(FileNames::shown(path))) throw;
        throw SonabelError(QStringLiteral("The file \"%1\" cannot be played.\n%2")
                               .arg(FileNames::escaped(path), e.message()));
    }
}
}  // namespace

int StartMediaFile(PlayerDevice& mplayer, const QString& path) {
    mplayer.setFileName(path);
    mplayer.requestNotify();
    mplayer.setDeviceType(IsRiffWave(path) ? DeviceType::WaveAudio : DeviceType::AutoSelect);
    OpenNamingTheFile(mplayer, path);
    mplayer.setTimeFormatMs();
    mplayer.play();
    return mplayer.length();
}

CdTrackStart StartCdTrack(PlayerDevice& mplayer, const QString& path,
                          const std::function<void(const CdTrackStart&)>& beforePlay) {
    CdTrackStart result;
    result.track = CdTrackNumber(path);  // a name without a number leaves the device as it was
    mplayer.setFileName(QString());
    mplayer.requestNotify();
    mplayer.setDeviceType(DeviceType::CDAudio);
    mplayer.open();
    mplayer.setTimeFormatMs();
    mplayer.seek(mplayer.trackPosition(result.track));
    result.start = mplayer.position();
    result.length = mplayer.trackLength(result.track);
    if (beforePlay) beforePlay(result);
    mplayer.play();
    return result;
}
