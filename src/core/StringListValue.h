#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class SettingsStore;

// A list of texts kept as one byte value in the key itself (used for "Bookmarks"): the items
// in order, each followed by CR LF; no count, no length prefix, no terminating zero. Texts are
// UTF-8, except that bytes that are not (a folder name from an old disk) are kept as they are
// (FileNames.h), so a bookmark of such a folder still leads to it. An empty list is kept as no
// value at all.

/// The bytes of `items`: each item's bytes (FileNames::encode) followed by CR LF.
QByteArray JoinStringList(const QStringList& items);

/// The items of `bytes`: an item ends at CR, LF or CR LF; a zero byte ends the text; an empty
/// line between two line ends is an empty item; a last line without a line end is an item and a
/// final line end adds no empty item.
QStringList SplitStringList(const QByteArray& bytes);

/// Deletes the value `name`, then writes `items` as its bytes unless the list is empty.
/// Throws SonabelError as the store does.
void SaveStringList(SettingsStore& store, const QString& name, const QStringList& items);

/// The items stored under `name`; empty when the value is missing or 0 bytes long.
/// Throws "Invalid data type for '<name>'" when the value is not a byte value.
QStringList LoadStringList(const SettingsStore& store, const QString& name);
