#include "system/GioTrash.h"

// GIO's headers use the word "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "platform/FileNames.h"

TrashOutcome GioTrashItem(const QString& path) {
    if (path.isEmpty()) return {TrashOutcome::Failed, QStringLiteral("no path")};
    const QByteArray native = FileNames::encode(path);
    GFile* file = g_file_new_for_path(native.constData());
    GError* error = nullptr;
    TrashOutcome outcome;
    if (g_file_trash(file, nullptr, &error)) {
        outcome.kind = TrashOutcome::Trashed;
    } else {
        // GIO answers "not supported" exactly when no trash serves the item's file system.
        outcome.kind = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED)
                           ? TrashOutcome::NoTrash
                           : TrashOutcome::Failed;
        outcome.why = error ? QString::fromUtf8(error->message) : QString();
    }
    if (error) g_error_free(error);
    g_object_unref(file);
    return outcome;
}

bool GioMoveToTrash(const QString& path, QString* whyNot) {
    const TrashOutcome outcome = GioTrashItem(path);
    if (!outcome.trashed() && whyNot) *whyNot = outcome.why;
    return outcome.trashed();
}
