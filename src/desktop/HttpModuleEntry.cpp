// The entry of libsonabel-http.so.
#include "desktop/HttpGet.h"
#include "desktop/HttpModule.h"

// C linkage keeps the exported name unmangled, so that it matches HttpGetSymbol, by which the
// program looks it up.
extern "C" Q_DECL_EXPORT void sonabel_http_get(const QUrl* url, int timeoutMs, qint64 maxBytes,
                                               HttpGetResult* result) {
    static_assert(std::is_same_v<decltype(&sonabel_http_get), HttpGetEntry>);
    *result = DirectHttpGet()(*url, timeoutMs, maxBytes);
}
