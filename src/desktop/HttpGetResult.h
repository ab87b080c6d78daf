#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

// The outcome of one GET: either a body (possibly cut at the size limit) or a failure.
struct HttpGetResult {
    bool ok = false;       // false: no connection, host not found, time-out, protocol failure
    QByteArray body;       // the answer's body when ok; an HTTP error page counts as a body
    QString errorText;     // the network layer's text when not ok (for diagnostics only)
};

/// One plain GET of `url`, waited for while the window stays responsive: gives up when no
/// data moved for `timeoutMs` milliseconds and reads at most `maxBytes` of the body.
using HttpGetFunction =
    std::function<HttpGetResult(const QUrl& url, int timeoutMs, qint64 maxBytes)>;
