/*
 * Serves a few fixed pages to a browser and keeps a log of what it asked for. The constructor
 * fills the page table and starts listening; from then on socket signals drive everything,
 * gathering each connection's bytes until the request head is complete, then logging the path and
 * writing one reply. Those signals need the thread's event loop, so a test that blocks without
 * running it gets no answers.
 */
#pragma once
// A small HTTP server on 127.0.0.1 inside the test process, for the web-page window. Paths are
// found without regard to case (so two addresses that differ only in case reach one page);
// "/slow" sends its head and never finishes; "/moved" redirects to "/two". Every request's
// path is recorded. Nothing is cached by the browser.

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace ld::test {

class LocalWebServer {
public:
    LocalWebServer() {
        pages_["/"] = page("Home");
        pages_["/one"] = page("Page One");
        pages_["/two"] = page("Page Two");
        // Port 0 lets the system pick a free port, which base() then reads back; a failed listen
        // shows only in listening().
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool listening() const { return server_.isListening(); }
    // "http://127.0.0.1:port" without a closing "/".
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QString url(const char* path) const { return base() + QLatin1String(path); }
    const QStringList& requests() const { return requests_; }
    // Compares with case, against paths as the browser sent them: "/One" does not count towards
    // "/one".
    int count(const QString& path) const { return static_cast<int>(requests_.count(path)); }

private:
    static QByteArray page(const char* title) {
        return QByteArray("<html><head><title>") + title + "</title></head><body><h1>" + title +
               "</h1><p>A page served inside the test.</p></body></html>";
    }

    void answer(QTcpSocket* socket) {
        // A head may arrive in several pieces, so they are joined per socket until the blank line
        // that ends it.
        request_[socket] += socket->readAll();
        const QByteArray& head = request_[socket];
        if (!head.contains("\r\n\r\n"))
            return;
        // "GET /one HTTP/1.1" gives "/one"; with no second word the path is empty and ends in the
        // 404.
        const QByteArray path = head.split(' ').value(1);
        // Ends the life of what `head` refers to, so the path is taken out first.
        request_.remove(socket);
        requests_ << QString::fromLatin1(path);
        const QByteArray key = path.toLower();
        QByteArray reply;
        if (key == "/slow") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store"
                          "\r\nContent-Length: 100000\r\n\r\n<html><head><title>Slow</title>"
                          "</head><body>");
            // The socket stays open with most of the promised 100000 bytes unsent, which keeps the
            // page loading.
            return;
        }
        if (key == "/moved") {
            reply = "HTTP/1.1 302 Found\r\nLocation: /two\r\nContent-Length: 0\r\n";
        } else if (pages_.contains(key)) {
            const QByteArray body = pages_.value(key);
            reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\n";
            reply += "Cache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
        } else {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n";
        }
        // The redirect and the 404 still lack the blank line that ends their head; a page already
        // has it before its body.
        if (!reply.contains("\r\n\r\n"))
            reply += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
        socket->write(reply);
        // Closes only after the pending reply has been written out.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QMap<QByteArray, QByteArray> pages_;
    QMap<QTcpSocket*, QByteArray> request_;
    QStringList requests_;
};

} // namespace ld::test
