#pragma once

class ActionList;
class CommandGate;
class Dialogs;
class DirTree;
class FileDrop;
class FileListModel;
class FileOperations;
class PlayListCommands;
class PlayListLoading;
class QObject;
class QTreeView;

// Joins the file operations and the play-list editing commands to their actions, and the file
// list and the folder tree to the file operations and the file drop: a double-click or Enter on
// a file row (a command on the play list), an edited caption, drops onto the tree. It keeps nothing: the
// connections last as long as `context`.
class EditingWiring {
public:
    struct Parts {
        QObject& context;
        Dialogs& dialogs;
        CommandGate& gate;
        ActionList& actions;
        PlayListLoading& loading;
        PlayListCommands& commands;
        FileOperations& fileOperations;
        FileDrop& fileDrop;
        FileListModel& fileList;
        QTreeView& fileListView;
        DirTree& folderTree;
    };
    explicit EditingWiring(const Parts& parts);
};
