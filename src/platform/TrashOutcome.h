#pragma once
#include <QString>

/// What became of an item sent to the trash.
struct TrashOutcome {
    enum Kind {
        Trashed,  // it is in a trash, with its record
        NoTrash,  // its file system has no trash (nor may one be made there); it is where it was
        Failed,   // it could not be moved (missing, no permission, ...); it is where it was
    };
    Kind kind = Failed;
    QString why;  // the system's reason, when not Trashed

    bool trashed() const { return kind == Trashed; }
};
