#pragma once
#include "browser/FileOperations.h"
#include "playlists/PlayListLoading.h"

// The file list's double-click on a media row, as the play list takes it: the row becomes the
// last entry and plays.
class FileListRowPlayer final : public FileOperations::MediaRowPlayer {
public:
    explicit FileListRowPlayer(PlayListLoading& loading) : loading_(loading) {}
    void playMediaRow(const FileListRow& row) override { loading_.AppendAndPlayRow(row); }

private:
    PlayListLoading& loading_;
};
