#pragma once
#include <QDir>
#include <QString>

// The user settings, one record for the process. Field names are the names of the stored
// values in section "Main"; defaults are those of a first run.
struct UserSettings {
    bool SwitchToPlayList = false;
    bool ReadTimeInPlayList = false;
    bool AutoStartPlay = true;
    bool HotTrack = true;
    bool WarningEmpty = true;
    bool TrackPlaying = true;
    bool AutoFillEmpty = true;
    bool MinToTray = true;
    bool ShowHints = true;
    bool ShowTitleInCaption = true;
    bool ShowTimeInCaption = true;
    bool ShowFullpathInTip = false;
    bool WarnCloseIfPlay = true;
    bool WarnReadOnly = true;
    bool Loop = true;
    bool Intro = false;
    bool Shuffle = false;
    bool Reverse = false;
    bool TimeRem = false;
    int KBM = 2;          // 0..3: bytes, KB, MB, automatic
    int FolderTime = 3;   // 0..10, tenths of a second
    int IntroLen = 20;    // 0..50, seconds
    QString LastDir = defaultLastDir();

    // Ranges of the integers, those of the controls that edit them.
    static constexpr int KBMMax = 3;
    static constexpr int FolderTimeMax = 10;
    static constexpr int IntroLenMax = 50;

    bool operator==(const UserSettings&) const = default;

    static QString defaultLastDir() {
        QString home = QDir::homePath();
        if (!home.endsWith('/')) home += '/';
        return home;
    }
};
