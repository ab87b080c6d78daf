#pragma once
#include "platform/CdIdentity.h"

#include <QString>

// An audio CD reached through libcdio: the default drive, a named drive, or a .cue/.bin image
// (which is how a disc is given without a drive).
class CdDrive {
public:
    /// `source`: a device node or a .cue image; empty means the system's default drive.
    explicit CdDrive(QString source = QString());

    /// The source to read and play: the one given, else the default drive; empty when the
    /// machine has no drive.
    QString resolvedSource() const;

    /// Reads the table of contents into `toc` (track start LBAs counted from the disc's start,
    /// without the 150-frame lead-in). False, with `error` set, when there is no drive or no
    /// disc.
    bool readToc(CdToc& toc, QString* error = nullptr) const;

    /// The disc identity as decimal text; "" when there is no drive or no disc.
    QString identityText() const;

private:
    QString source_;
};
