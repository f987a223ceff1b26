#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <vector>

// A web host on this machine for tests: answers every request with `response`, or, with `stall`, accepts it and says
// nothing. `delivery` shapes the answer for downloads that go wrong. Requests are logged.
class HttpStub : public QObject
{
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        bool stall = false;
    };
    struct Delivery
    {
        QByteArray headers;         // further header lines, each ending with "\r\n"
        bool announceLength = true; // false: no Content-Length, the body ends when the connection closes
        int bodyBytesSent = -1;     // only this much of the body, then the connection closes (or, with stall, waits)
        int trickleIntervalMs = 0;  // > 0: the body goes out `trickleBytes` at a time, one part per interval
        int trickleBytes = 1;
        int pauseAt = -1; // >= 0: only this much of the body, the rest once `resume` is called
    };
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QByteArray body;
    };

    HttpStub()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++connections;
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    QUrl url() const { return QUrl(QString("http://127.0.0.1:%1").arg(server.serverPort())); }

    // Sends the rest of a body held back at `Delivery::pauseAt`.
    void resume()
    {
        if (paused)
            send(paused, held);
        paused = nullptr;
    }

    Response response;
    Delivery delivery;
    std::vector<Request> requests;
    int connections = 0;

private:
    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = pending[socket];
        buffer += socket->readAll();
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QByteArray header = buffer.left(headerEnd);
        int length = 0;
        for (const QByteArray& line : header.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toInt();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        const QList<QByteArray> requestLine = header.left(header.indexOf("\r\n")).split(' ');
        requests.push_back({requestLine.value(0), requestLine.value(1), buffer.mid(headerEnd + 4, length)});
        pending.remove(socket);
        if (response.stall && delivery.bodyBytesSent < 0)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Stub\r\nContent-Type: text/plain\r\n" +
                          delivery.headers;
        if (delivery.announceLength)
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        const QByteArray body = delivery.bodyBytesSent < 0 ? response.body : response.body.left(delivery.bodyBytesSent);
        socket->write(head + "Connection: close\r\n\r\n");
        if (delivery.pauseAt >= 0) {
            socket->write(body.left(delivery.pauseAt));
            paused = socket;
            held = body.mid(delivery.pauseAt);
        } else if (delivery.trickleIntervalMs > 0)
            trickle(socket, body);
        else
            send(socket, body);
    }

    void send(QTcpSocket* socket, const QByteArray& body)
    {
        socket->write(body);
        if (!response.stall)
            socket->disconnectFromHost();
    }

    // Ends with the body, or when the client has gone; the timer goes with the socket.
    void trickle(QTcpSocket* socket, const QByteArray& body)
    {
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<int>(0);
        connect(timer, &QTimer::timeout, socket, [this, socket, timer, body, sent] {
            if (socket->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            const int part = qMin(delivery.trickleBytes, body.size() - *sent);
            if (part <= 0) {
                timer->stop();
                send(socket, {});
                return;
            }
            socket->write(body.mid(*sent, part));
            *sent += part;
        });
        timer->start(delivery.trickleIntervalMs);
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> pending;
    QPointer<QTcpSocket> paused;
    QByteArray held;
};

Q_DECLARE_METATYPE(HttpStub::Response)
Q_DECLARE_METATYPE(HttpStub::Delivery)
