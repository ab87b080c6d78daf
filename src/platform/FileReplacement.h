#pragma once
#include <QString>

#include <ctime>

// Replacing a file whole or not at all. The new content is written into a staging file beside
// it (SaveTemporaries, which also clears what earlier saves of the file left), flushed to the
// disk and renamed over the file only when every byte went through; on any failure the
// staging file is removed and the file stays exactly as it was. A symbolic link is followed:
// its target is replaced and the link stays a link. A file that exists but may not be written
// (its permissions) is refused, as the permission says, and the new file takes the old one's
// permissions and a modification time later than the old one's (readers that keep a parsed
// file while its size and time stay the same, QSettings among them, see the new one even when
// two saves fall within one millisecond). The path reaches the system only through
// FileNames::encode. Every whole-file save of the program goes through here: IniFile's (the
// .Play files, cdplayer.ini) and the settings file's (SettingsFileSave).
//
// Each step reports the system's error number of what failed (error()), so a message can give
// the system's own reason ("No space left on device", "Read-only file system").
class FileReplacement {
public:
    /// Opens a staging file for `path`; error() tells when it could not.
    explicit FileReplacement(const QString& path);
    /// Removes the staging file unless commit() renamed it over the file.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    /// Appends bytes to the new content; false (and error() set) when they were not all written.
    bool write(const char* data, qsizetype size);
    /// Flushes the new content to the disk and puts it in the file's place.
    bool commit();
    /// The system's error number of the first failure, 0 while none.
    int error() const { return error_; }

private:
    bool fail(int error);

    QString target_;
    QString staging_;
    int fd_ = -1;
    int error_ = 0;
    bool replaces_ = false;     // the file exists: its time is the one to pass
    timespec oldTime_ {};
    bool committed_ = false;
};

/// The file a save of `path` replaces: the final target of a symbolic link (a dangling one
/// too), or `path` itself.
QString FileToReplace(const QString& path);
