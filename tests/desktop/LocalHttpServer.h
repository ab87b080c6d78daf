#pragma once
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

// A tiny HTTP server on 127.0.0.1 for the tests, running on the test's own event loop.
// It answers every request with `status` and `body`, or, when `silent`, reads the request and
// never answers.
class LocalHttpServer : public QObject {
public:
    QByteArray body;
    int status = 200;
    bool silent = false;
    int delayMs = 0;  // waits this long before answering
    int trickleMs = 0;  // when set, sends the body one byte at a time, this far apart
    QStringList requestLines;  // "GET /path HTTP/1.1" of each request received

    LocalHttpServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { accept(); });
    }
    quint16 port() const { return server_.serverPort(); }
    QString url(const QString& path) const {
        return QString("http://127.0.0.1:%1%2").arg(port()).arg(path);
    }

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            sockets_ << socket;
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                *buffer += socket->readAll();
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0) return;
                requestLines << QString::fromLatin1(buffer->left(buffer->indexOf("\r\n")));
                buffer->clear();
                if (silent) return;
                QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) +
                                   (status == 200 ? " OK" : " Error") + "\r\nContent-Length: " +
                                   QByteArray::number(body.size()) +
                                   "\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" + body;
                if (trickleMs > 0) {  // the head at once, then the body byte by byte
                    socket->write(reply.left(reply.size() - body.size()));
                    auto* drip = new QTimer(socket);
                    auto left = std::make_shared<QByteArray>(body);
                    QObject::connect(drip, &QTimer::timeout, socket, [socket, left, drip] {
                        socket->write(left->left(1));
                        left->remove(0, 1);
                        if (left->isEmpty()) {
                            drip->stop();
                            socket->disconnectFromHost();
                        }
                    });
                    drip->start(trickleMs);
                    return;
                }
                QTimer::singleShot(delayMs, socket, [socket, reply] {
                    socket->write(reply);
                    socket->disconnectFromHost();
                });
            });
        }
    }

    QTcpServer server_;
    QList<QPointer<QTcpSocket>> sockets_;
};
