/*
 * Keeps one shared module object for all copies of the returned function and looks the entry up
 * again on each call; the answer comes back through a pointer.
 */
#include "desktop/HttpModule.h"

#include "system/ProgramModule.h"

#include <memory>

HttpGetFunction HttpModuleGet(QStringList folders) {
    auto module = std::make_shared<ProgramModule>(QStringLiteral("http"), std::move(folders));
    return [module](const QUrl& url, int timeoutMs, qint64 maxBytes) {
        const auto get = reinterpret_cast<HttpGetEntry>(module->resolve(HttpGetSymbol));
        HttpGetResult result;
        get(&url, timeoutMs, maxBytes, &result);
        return result;
    };
}
