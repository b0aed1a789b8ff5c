#pragma once

#include "support/Wait.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace quorvel::test {

// A tiny HTTP/1.1 server on a loopback address for the update client's tests. Each path
// gets a canned answer; a path may also be left unanswered (the connection stays open and
// silent) to stand for a server that never answers.
class LocalHttpServer final : public QObject {
    Q_OBJECT

public:
    struct Response {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool neverAnswer = false;
    };

    explicit LocalHttpServer(const QHostAddress& address = QHostAddress::LocalHost);

    bool isListening() const { return m_server.isListening(); }
    // The address of a path on this server, e.g. url("/appcast.xml").
    QUrl url(const QString& path) const;

    void serve(const QString& path, Response response) { m_routes.insert(path, std::move(response)); }
    void serveFeed(const QString& path, const QByteArray& feed);
    void redirect(const QString& path, const QUrl& target);

    // The paths asked for, in order.
    const QStringList& requests() const { return m_requests; }

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QString& path);

    QTcpServer m_server;
    QHostAddress m_address;
    QMap<QString, Response> m_routes;
    QStringList m_requests;
    QMap<QTcpSocket*, QByteArray> m_pending;
};

} // namespace quorvel::test
