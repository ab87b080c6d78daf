#pragma once
#include <QByteArray>
#include <QUrl>

class QNetworkAccessManager;

// The outcome of one GET: either a body (possibly cut at the size limit) or a failure.
struct HttpGetResult {
    bool ok = false;       // false: no connection, host not found, time-out, protocol failure
    QByteArray body;       // the answer's body when ok; an HTTP error page counts as a body
    QString errorText;     // the network layer's text when not ok (for diagnostics only)
};

/// Sends a plain GET for `url` through `manager` (no proxy, no cookies of ours) and waits for
/// it in a local event loop, so the window repaints and timers (the dialog's animation) run
/// meanwhile. Gives up when no data moved for `timeoutMs` milliseconds. Reads at most
/// `maxBytes` of the body; the rest of a longer answer is not fetched.
/// An answer with an HTTP status (even 404 or 500) is ok with its body: the caller judges it.
/// Never throws.
HttpGetResult HttpGetText(QNetworkAccessManager& manager, const QUrl& url, int timeoutMs,
                          qint64 maxBytes);
