#pragma once
#include <QString>

// What a media file's own tags say of it, for the desktop's media widgets. Empty fields (and
// track 0) when the file has no such tag.
struct MediaTags {
    QString title;
    QString artist;
    QString album;
    int trackNumber = 0;

    bool empty() const { return title.isEmpty() && artist.isEmpty() && album.isEmpty() && trackNumber == 0; }
};
