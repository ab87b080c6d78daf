#include "playback/MediaStart.h"

#include "core/MediaKinds.h"
#include "platform/PlayerDevice.h"

int StartMediaFile(PlayerDevice& mplayer, const QString& path) {
    mplayer.setFileName(path);
    mplayer.requestNotify();
    mplayer.setDeviceType(IsRiffWave(path) ? DeviceType::WaveAudio : DeviceType::AutoSelect);
    mplayer.open();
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
