#include "InstanceChannel.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

namespace {
const QByteArray kRequest = QByteArrayLiteral("show-settings");
const QByteArray kShown = QByteArrayLiteral("shown\n");
// One request line: the word and a token; anything longer is not ours.
constexpr qint64 kMaximumRequest = 512;
constexpr std::chrono::milliseconds kPeerPatience { 2000 };

// The other end's user, through the kernel's own record of the connection.
bool peerIsThisUser(const QLocalSocket& socket)
{
    ucred credentials {};
    socklen_t size = sizeof(credentials);
    const int descriptor = static_cast<int>(socket.socketDescriptor());
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::getuid();
}

// Startup and activation tokens are short printable ASCII; anything else is dropped.
QString cleanToken(const QByteArray& token)
{
    static const QRegularExpression printable(QStringLiteral("^[\\x21-\\x7e]{1,256}$"));
    const QString text = QString::fromLatin1(token);
    return printable.match(text).hasMatch() ? text : QString();
}
} // namespace

InstanceChannel::InstanceChannel(ShowSettings onShowSettings)
    : m_onShowSettings(std::move(onShowSettings))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server.nextPendingConnection())
            answer(peer);
    });
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::socketPathFor(const QString& lockPath)
{
    QString path = lockPath;
    if (path.endsWith(QLatin1String(".lock")))
        path.chop(5);
    return path + QStringLiteral(".socket");
}

bool InstanceChannel::isPrivateFolder(const QString& folder)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

std::unique_ptr<InstanceChannel> InstanceChannel::listen(
    const QString& lockPath, ShowSettings onShowSettings, QString* error)
{
    const QString folder = QFileInfo(lockPath).absolutePath();
    if (!isPrivateFolder(folder)) {
        *error = tr("the folder %1 may be entered by other users").arg(folder);
        return nullptr;
    }
    std::unique_ptr<InstanceChannel> channel(new InstanceChannel(std::move(onShowSettings)));
    const QString path = socketPathFor(lockPath);
    // The lock is ours, so a socket found here was left by a process that has ended.
    QLocalServer::removeServer(path);
    if (!channel->m_server.listen(path)) {
        *error = channel->m_server.errorString();
        return nullptr;
    }
    return channel;
}

void InstanceChannel::answer(QLocalSocket* peer)
{
    peer->setParent(this);
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (!peerIsThisUser(*peer)) {
        peer->abort();
        peer->deleteLater();
        return;
    }
    // A peer that never finishes its line is let go.
    QTimer::singleShot(kPeerPatience, peer, [peer] { peer->abort(); });
    connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
        if (!peer->canReadLine()) {
            if (peer->bytesAvailable() > kMaximumRequest)
                peer->abort();
            return;
        }
        const QList<QByteArray> words = peer->readLine(kMaximumRequest).trimmed().split(' ');
        if (words.value(0) != kRequest || words.size() > 2) {
            peer->abort();
            return;
        }
        peer->write(kShown);
        peer->disconnectFromServer();
        if (m_onShowSettings)
            m_onShowSettings(cleanToken(words.value(1)));
    });
}

InstanceChannel::Answer InstanceChannel::askToShowSettings(
    const QString& lockPath, const QString& activationToken, std::chrono::milliseconds timeout)
{
    if (!isPrivateFolder(QFileInfo(lockPath).absolutePath()))
        return Answer::NotPrivate;
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    // The instance that holds the lock may still be starting: it listens soon after.
    for (;;) {
        socket.connectToServer(socketPathFor(lockPath));
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
            break;
        if (deadline.hasExpired())
            return Answer::NoAnswer;
        QThread::msleep(50);
    }
    if (!peerIsThisUser(socket))
        return Answer::NoAnswer;
    QByteArray request = kRequest;
    if (!cleanToken(activationToken.toLatin1()).isEmpty())
        request += ' ' + activationToken.toLatin1();
    socket.write(request + '\n');
    while (!socket.canReadLine() && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) { }
    return socket.readLine(kMaximumRequest) == kShown ? Answer::Shown : Answer::NoAnswer;
}

} // namespace quorvel
