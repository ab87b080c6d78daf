#pragma once
#include <QString>

/// Moves a file or a folder with everything inside it to the freedesktop.org trash through
/// GIO (g_file_trash): the home trash ($XDG_DATA_HOME/Trash, created when missing) for items on
/// the home's file system, the volume's own trash folder for items elsewhere, each with its
/// .trashinfo record. True when the item is in a trash; false (and the item left where it was)
/// when it does not exist or cannot be trashed. `whyNot` receives GIO's reason on failure.
bool GioMoveToTrash(const QString& path, QString* whyNot = nullptr);
