/*
 * Measures media files by opening them briefly on a player device, and looks up the titles of a CD
 * track in an ini file keyed by the disc's identity. Neither function keeps state between calls.
 */
#include "playlists/TrackInfo.h"

#include "core/MediaKinds.h"
#include "core/UserSettings.h"
#include "platform/IniFile.h"
#include "platform/PlayerDevice.h"

int ProbeLength(PlayerDevice& slave, const UserSettings& settings, const QString& path) {
    if (!settings.ReadTimeInPlayList) return 0;
    if (MediaKindOf(path) != MediaKindFile) return 0;
    slave.setDeviceType(IsRiffWave(path) ? DeviceType::WaveAudio : DeviceType::AutoSelect);
    slave.setFileName(path);
    // Stays 0 unless length() returns; if only the close after it throws, the measured value is
    // still returned.
    int length = 0;
    try {
        slave.open();
        slave.setTimeFormatMs();
        length = slave.length();
        slave.close();
    } catch (...) {
        // Whatever the device says, a file it cannot measure is added with length 0.
        try { slave.close(); } catch (...) {}
    }
    return length;
}

CdTitles ReadCdTitles(PlayerDevice& cd, const QString& windowsDir, int track) {
    const IniFile database(windowsDir + QStringLiteral("/cdplayer.ini"));
    const QString section = CdDiscId(cd.cdIdentity());
    CdTitles titles;
    // Track keys count from zero: track 1 is read from key "0".
    titles.trackTitle = database.readString(section, QString::number(track - 1), QString());
    titles.discTitle = database.readString(section, QStringLiteral("title"), QStringLiteral("Untitled"));
    titles.artist = database.readString(section, QStringLiteral("artist"), QStringLiteral("Unknown"));
    return titles;
}
