#include "AppcastClient.h"

#include "base/Version.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace quorvel {

namespace {
QString tooLargeText()
{
    return AppcastClient::tr("The update feed is larger than 1 MB.");
}

// What went wrong, in words a user can act on, rather than the network library's own text.
QString networkFailureText(QNetworkReply::NetworkError error, const QString& host)
{
    using E = QNetworkReply;
    switch (error) {
    case E::HostNotFoundError:
        return AppcastClient::tr("The update server %1 could not be found. Check that this computer is online.")
            .arg(host);
    case E::ConnectionRefusedError:
    case E::RemoteHostClosedError:
    case E::ServiceUnavailableError:
        return AppcastClient::tr("The update server %1 did not take the connection. Try again later.").arg(host);
    case E::TimeoutError:
        return AppcastClient::tr("The update server did not answer in time.");
    case E::SslHandshakeFailedError:
        return AppcastClient::tr("The connection to %1 is not secure: its certificate was not accepted.").arg(host);
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
        return AppcastClient::tr("The network connection was lost. Try again once this computer is online.");
    case E::ProxyConnectionRefusedError:
    case E::ProxyConnectionClosedError:
    case E::ProxyNotFoundError:
    case E::ProxyTimeoutError:
    case E::ProxyAuthenticationRequiredError:
        return AppcastClient::tr("The proxy server could not be used. Check the proxy settings.");
    default:
        return AppcastClient::tr("The update server %1 could not be reached.").arg(host);
    }
}
} // namespace

AppcastClient::AppcastClient(UpdateUrlPolicy policy, std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent)
    , m_policy(policy)
    , m_timeout(timeout)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this,
        [this] { failAndAbort(FetchError::Kind::TimedOut, tr("The update server did not answer in time.")); });
}

AppcastClient::~AppcastClient()
{
    // The owner is going away: its callback must not run any more.
    m_done = {};
    if (QNetworkReply* reply = m_reply) {
        reply->disconnect(this);
        reply->abort();
    }
}

void AppcastClient::fetch(const QUrl& url, std::function<void(const FetchResult&)> done)
{
    cancel();
    if (!m_policy.allows(url)) {
        const FetchError error { FetchError::Kind::InsecureAddress,
            tr("The update feed's address is not a secure (https) address.") };
        QMetaObject::invokeMethod(
            this,
            [done = std::move(done), error] {
                done({ std::nullopt, error });
            },
            Qt::QueuedConnection);
        return;
    }
    m_done = std::move(done);
    m_redirects = 0;
    request(url);
    m_deadline.start(m_timeout);
}

void AppcastClient::request(const QUrl& url)
{
    QNetworkRequest request(url);
    // Redirects are followed here, one request per hop, so that each hop is checked and
    // counted by us and a refused one says why.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(
        QNetworkRequest::UserAgentHeader, QStringLiteral("Quorvel/%1").arg(QString::fromLatin1(version::Short)));
    QNetworkReply* reply = m_network.get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &AppcastClient::onProgress);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

void AppcastClient::cancel()
{
    if (m_reply)
        failAndAbort(FetchError::Kind::Cancelled, tr("The update check was cancelled."));
}

void AppcastClient::onProgress(qint64 received, qint64 total)
{
    if (received > MaximumFeedSize || total > MaximumFeedSize)
        failAndAbort(FetchError::Kind::TooLarge, tooLargeText());
}

void AppcastClient::failAndAbort(FetchError::Kind kind, const QString& description)
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    fail(kind, description);
}

void AppcastClient::onFinished(QNetworkReply* reply)
{
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    if (const auto target = redirectTarget(*reply))
        return follow(*target);
    m_deadline.stop();
    finish(resultOf(*reply));
}

std::optional<QUrl> AppcastClient::redirectTarget(QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 300 || status > 399 || !reply.hasRawHeader("Location"))
        return std::nullopt;
    // The raw header: one that does not parse gives an invalid address, which the policy refuses.
    return reply.url().resolved(QUrl::fromEncoded(reply.rawHeader("Location"), QUrl::StrictMode));
}

void AppcastClient::follow(const QUrl& target)
{
    if (++m_redirects > MaximumRedirects)
        return fail(FetchError::Kind::TooManyRedirects,
            tr("The update server redirected too many times (more than %1).").arg(MaximumRedirects));
    if (!m_policy.allows(target))
        return fail(FetchError::Kind::InsecureAddress,
            tr("The update server redirected to an address that is not secure (https)."));
    request(target);
}

FetchResult AppcastClient::resultOf(QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && (status < 200 || status > 299))
        return { std::nullopt,
            FetchError { FetchError::Kind::HttpStatus,
                tr("The update server could not give out the update feed (HTTP status %1).").arg(status) } };
    if (reply.error() != QNetworkReply::NoError)
        return { std::nullopt,
            FetchError { FetchError::Kind::Network, networkFailureText(reply.error(), reply.url().host()) } };
    QByteArray body = reply.readAll();
    if (body.size() > MaximumFeedSize)
        return { std::nullopt, FetchError { FetchError::Kind::TooLarge, tooLargeText() } };
    return { std::move(body), std::nullopt };
}

void AppcastClient::fail(FetchError::Kind kind, const QString& description)
{
    m_deadline.stop();
    finish({ std::nullopt, FetchError { kind, description } });
}

void AppcastClient::finish(const FetchResult& result)
{
    if (auto done = std::exchange(m_done, {}))
        done(result);
}

} // namespace quorvel
