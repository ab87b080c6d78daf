#pragma once
#include "desktop/HttpGetResult.h"
#include "system/ProgramModule.h"

// The network module (libsonabel-http.so) holds the GET of the update check with Qt's
// network layer, which the program needs only when the user asks for an update check.

/// The module's one entry: one GET as DirectHttpGet does it.
using HttpGetEntry = void (*)(const QUrl* url, int timeoutMs, qint64 maxBytes,
                              HttpGetResult* result);
inline constexpr const char* HttpGetSymbol = "sonabel_http_get";

/// GETs through the network module found in `folders`, loading it on the first call. Throws
/// SonabelError when the module cannot be loaded.
HttpGetFunction HttpModuleGet(QStringList folders = ProgramModuleFolders());
