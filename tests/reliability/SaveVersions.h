#pragma once
#include "playlists/PlayListEntry.h"

#include <QString>

#include <vector>

class SettingsStore;

// The two versions the crash-safe save test alternates between, shared by the test and the
// child process that saves them (save_loop). They differ in every value and in size, so a
// file that is neither whole version is told apart from both.
namespace SaveVersions {

constexpr int PlayListEntries = 5000;

struct PlayList {
    QString title;
    std::vector<PlayListEntry> entries;
};

/// Version 0 or 1 of a 5,000-entry play list.
PlayList playList(int version);

/// Writes version 0 or 1 of the settings (section "Main" and the "Bookmarks" bytes) into
/// `store`; the caller commits.
void writeSettings(SettingsStore& store, int version);

}  // namespace SaveVersions
