#pragma once
#include <QString>

// Where "Go to source file" shows an entry's folder: the file browser, which lives above the
// play lists (frame/BrowserFolderView implements it).
class SourceFolderView {
public:
    /// Shows `folder` (ending with "/") in the browser at once and brings its page forward.
    virtual void showFolder(const QString& folder) = 0;

    virtual ~SourceFolderView() = default;
};
