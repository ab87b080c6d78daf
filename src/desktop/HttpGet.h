#pragma once
#include "desktop/HttpGetResult.h"

class QNetworkAccessManager;

/// Sends a plain GET for `url` through `manager` (no proxy, no cookies of ours) and waits for
/// it in a local event loop, so the window repaints and timers (the dialog's animation) run
/// meanwhile. Gives up when no data moved for `timeoutMs` milliseconds, and when the whole
/// request has not finished within `timeoutMs` (an answer trickling in). Reads at most
/// `maxBytes` of the body; the rest of a longer answer is not fetched.
/// An answer with an HTTP status (even 404 or 500) is ok with its body: the caller judges it.
/// Never throws.
HttpGetResult HttpGetText(QNetworkAccessManager& manager, const QUrl& url, int timeoutMs,
                          qint64 maxBytes);

/// HttpGetText through a network manager of its own for each GET.
HttpGetFunction DirectHttpGet();
