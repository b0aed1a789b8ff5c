#include "LocalHttpServer.h"

namespace quorvel::test {

LocalHttpServer::LocalHttpServer(const QHostAddress& address)
    : m_address(address)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
    m_server.listen(address, 0);
}

QUrl LocalHttpServer::url(const QString& path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_address.toString());
    url.setPort(m_server.serverPort());
    url.setPath(path);
    return url;
}

void LocalHttpServer::serveFeed(const QString& path, const QByteArray& feed)
{
    serve(path, { 200, feed, { { "Content-Type", "application/rss+xml" } }, false });
}

void LocalHttpServer::redirect(const QString& path, const QUrl& target)
{
    serve(path, { 302, QByteArray(), { { "Location", target.toEncoded() } }, false });
}

void LocalHttpServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::onReadable(QTcpSocket* socket)
{
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    m_pending.remove(socket);
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
    m_requests.append(path);
    answer(socket, path);
}

void LocalHttpServer::answer(QTcpSocket* socket, const QString& path)
{
    const auto route = m_routes.constFind(path);
    const Response response = route != m_routes.constEnd() ? *route : Response { 404, "Not found", {}, false };
    if (response.neverAnswer)
        return;
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\n";
    for (const auto& [name, value] : response.headers)
        reply += name + ": " + value + "\r\n";
    reply += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    reply += response.body;
    socket->write(reply);
    socket->disconnectFromHost();
}

} // namespace quorvel::test
