/*
 * Hands one path to GIO's trash in a blocking call that cannot be cancelled, and passes GIO's
 * error text on to a caller that asked for it.
 */
#include "platform/GioTrash.h"

// GIO's headers use the word "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "platform/FileNames.h"

bool GioMoveToTrash(const QString& path, QString* whyNot) {
    if (path.isEmpty()) {
        if (whyNot) *whyNot = "no path";
        return false;
    }
    const QByteArray native = FileNames::encode(path);
    GFile* file = g_file_new_for_path(native.constData());
    GError* error = nullptr;
    const bool trashed = g_file_trash(file, nullptr, &error);
    // The message belongs to `error`, so it is copied before the error is freed.
    if (!trashed && whyNot) *whyNot = error ? QString::fromUtf8(error->message) : QString();
    if (error) g_error_free(error);
    g_object_unref(file);
    return trashed;
}
