#pragma once
#include "core/CommandGate.h"

#include <QObject>
#include <QString>
#include <QStringList>

class CurrentPlayList;
class Dialogs;
class PlayListEditing;
class QAction;
class QMenu;
class QTreeView;
class SourceFolderView;
struct AppState;
struct UserSettings;

// The play-list view's own commands and events: "Delete source file", "Edit description",
// "Find location...", "Go to source file", the entries' tips and the enabling of PopupMenu1's
// items (drops onto PlayList are PlayListDrop's). Commands that need a selected entry do
// nothing without one; "the selected entry" is the first selected one from the top. Its events pass through the command gate, as the
// commands bound to actions do: a change of list the library still delays completes before any
// of them acts; those that act on the selected entries then stop.
class PlayListCommands : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QTreeView* PlayList;
        QMenu* PopupMenu1;
        QAction* Edititem1;
        QAction* Deleteitem1;
        QAction* Deletesourcefile1;
    };
    /// Watches PlayList's viewport for presses and tips, its clicks, edits and menu; its events run through `gate`. "Go to source file" shows folders in `folders`.
    PlayListCommands(AppState& state, UserSettings& settings, Dialogs& dialogs, CommandGate& gate,
                     CurrentPlayList& current, PlayListEditing& editing,
                     SourceFolderView& folders, const Widgets& widgets, QObject* parent = nullptr);

    void Deletesourcefile1Click();
    void Edititem1Click();
    /// An in-place edit of `row` was accepted (changed or not).
    void PlayListEdited(int row);
    /// A click on the view (the player watches the clicks and clears the flag as well).
    void PlayListClick();
    void Findfile1Click();
    void Gotosourcefile1Click();
    /// The tip of the entry at `row`: its Path, or only its file name without ShowFullpathInTip.
    QString PlayListInfoTip(int row) const;
    void PopupMenu1Popup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int firstSelectedRow() const;

    AppState& state_;
    UserSettings& settings_;
    Dialogs& dialogs_;
    CommandGate& gate_;
    CurrentPlayList& current_;
    PlayListEditing& editing_;
    SourceFolderView& folders_;
    Widgets w_;
};
