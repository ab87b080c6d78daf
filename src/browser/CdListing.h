#pragma once
#include "browser/FolderListing.h"
#include "platform/CdIdentity.h"

// The audio CD shown as a folder: one "TrackNN.cda" row per track of the table of contents.
// Playing such a row plays that track of the disc, whatever folder the row names.

/// Bytes of audio in one CD block (frame): 588 stereo 16-bit samples.
inline constexpr qint64 CdBytesPerBlock = 2352;

/// The rows of `toc` under `folder` (ending with "/"): "Track01.cda", "Track02.cda", ... by
/// track number (two digits at least), each as large as its audio (blocks × 2352 bytes, up to
/// the next track or the lead-out), all dated `discTime` (seconds since 1970, shown as the
/// local calendar date). Size texts in the unit `kbm`. An empty table gives no rows.
FolderListing cdTrackRows(const CdToc& toc, const QString& folder, int kbm, qint64 discTime,
                          const NameOrder& order);
