#pragma once
#include "platform/TrashOutcome.h"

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
    /// Moves a file or a folder with everything inside it to the trash, and tells what became
    /// of it (an item whose file system has no trash stays where it was).
    virtual TrashOutcome moveToTrash(const QString& path) = 0;
    /// The same move, where only success matters; true when the item is in a trash.
    bool moveToRecycleBin(const QString& path) { return moveToTrash(path).trashed(); }
};
