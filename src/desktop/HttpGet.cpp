#include "desktop/HttpGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
// Errors that carry an HTTP status: the server answered, with an error page as the body.
bool isHttpStatusError(QNetworkReply::NetworkError e) {
    return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
           (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}
}  // namespace

HttpGetResult HttpGetText(QNetworkAccessManager& manager, const QUrl& url, int timeoutMs,
                          qint64 maxBytes) {
    HttpGetResult result;
    if (!url.isValid() || url.scheme().isEmpty()) {
        result.errorText = "invalid address";
        return result;
    }
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);

    bool cutAtLimit = false;
    const auto take = [&] {
        const qint64 room = maxBytes - result.body.size();
        if (room > 0 && reply->isOpen()) result.body += reply->read(room);
        if (result.body.size() >= maxBytes && !reply->isFinished()) {
            cutAtLimit = true;
            reply->abort();
        }
    };
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out only notices silence: a server that trickles its answer a byte
    // at a time would keep the request going for hours. The whole request ends at the limit.
    bool outOfTime = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
        outOfTime = true;
        reply->abort();
    });
    deadline.start(timeoutMs);
    if (!reply->isFinished()) loop.exec();
    deadline.stop();
    if (!cutAtLimit && !outOfTime) take();

    const auto error = reply->error();
    result.ok = !outOfTime && (error == QNetworkReply::NoError || cutAtLimit || isHttpStatusError(error));
    if (!result.ok) {
        result.errorText = outOfTime ? QStringLiteral("Operation timed out") : reply->errorString();
        result.body.clear();
    }
    reply->deleteLater();
    return result;
}

HttpGetFunction DirectHttpGet() {
    return [](const QUrl& url, int timeoutMs, qint64 maxBytes) {
        QNetworkAccessManager manager;
        return HttpGetText(manager, url, timeoutMs, maxBytes);
    };
}
