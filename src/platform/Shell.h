#pragma once
#include <QString>

// The desktop's shell: what the program asks of the system for files, folders and addresses.
class Shell {
public:
    virtual ~Shell() = default;
    /// "open": a file with its default application, a folder in the file manager, an address
    /// (http:, mailto:) in the browser or mail program. The answer is not looked at.
    virtual void open(const QString& pathOrUrl) = 0;
    /// "print": hands the file to the printing system.
    virtual void print(const QString& path) = 0;
    /// "explore": shows the folder in the file manager.
    virtual void explore(const QString& folder) = 0;
    /// "properties": shows the file's or folder's properties; true when the request was taken.
    virtual bool showProperties(const QString& path) = 0;
    /// Moves a file or a folder with everything inside it to the trash; true on success.
    virtual bool moveToRecycleBin(const QString& path) = 0;
};
