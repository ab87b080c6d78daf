#pragma once
#include "platform/TrashOutcome.h"

#include <QString>

/// Moves a file or a folder with everything inside it to the freedesktop.org trash through
/// GIO (g_file_trash): the home trash ($XDG_DATA_HOME/Trash, created when missing) for items on
/// the home's file system, the volume's own trash folder for items elsewhere, each with its
/// .trashinfo record. True when the item is in a trash; false (and the item left where it was)
/// when it does not exist or cannot be trashed. `whyNot` receives GIO's reason on failure.
bool GioMoveToTrash(const QString& path, QString* whyNot = nullptr);
/// The same move, telling apart an item whose file system has no trash (GIO refuses system
/// mounts such as a tmpfs, and a volume whose top folder holds no trash nor lets one be made)
/// from one that could not be moved for another reason.
TrashOutcome GioTrashItem(const QString& path);
