#pragma once
#include <QString>
#include <QStringList>

// Damaged media files as users meet them, generated into a folder: empty files with media
// names, noise under media names, files cut short, RIFF headers whose sizes lie, and MIDI
// files with broken track chunks. Nothing is committed; every file is made from fixed seeds,
// so each run sees the same bytes.
namespace CorruptMedia {

enum class Group { ZeroBytes, RandomBytes, Truncated, LyingRiff, BrokenMidi };

/// Writes the files of `group` into `folder` (made when missing); returns their paths.
QStringList write(Group group, const QString& folder);

}  // namespace CorruptMedia
