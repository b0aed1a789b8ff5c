#pragma once

#include "UpdateUrlPolicy.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace quorvel {

// Why a fetch of the feed gave no feed.
struct FetchError {
    enum class Kind { InsecureAddress, TooManyRedirects, Network, HttpStatus, TooLarge, TimedOut, Cancelled };
    Kind kind = Kind::Network;
    QString description;
};

// The outcome of one fetch: the feed's bytes, or an error.
struct FetchResult {
    std::optional<QByteArray> body;
    std::optional<FetchError> error;
};

// Fetches the update feed over the network, one request at a time. Only addresses the policy
// allows are fetched or followed through a redirect, and no more than MaximumRedirects
// redirects; the body is refused when it grows past the size limit; a fetch that has not
// finished when the timeout runs out fails, however slowly data still trickles in. It only
// ever reads the feed: nothing it receives is stored or run.
class AppcastClient final : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 MaximumFeedSize = 1024 * 1024;
    static constexpr std::chrono::milliseconds DefaultTimeout { 15000 };
    static constexpr int MaximumRedirects = 5;

    explicit AppcastClient(
        UpdateUrlPolicy policy, std::chrono::milliseconds timeout = DefaultTimeout, QObject* parent = nullptr);
    ~AppcastClient() override;

    const UpdateUrlPolicy& policy() const { return m_policy; }
    bool isFetching() const { return !m_reply.isNull(); }

    // Starts a fetch; `done` is called once, later, on this object's thread. A fetch already
    // running is cancelled first (its callback reports Cancelled).
    void fetch(const QUrl& url, std::function<void(const FetchResult&)> done);
    // Ends the running fetch, which reports Cancelled; nothing when none runs.
    void cancel();

private:
    // Sends one request of the fetch: the first, or one after a redirect.
    void request(const QUrl& url);
    void onProgress(qint64 received, qint64 total);
    void onFinished(QNetworkReply* reply);
    // Where a redirect answer points, resolved against the address it came from.
    static std::optional<QUrl> redirectTarget(QNetworkReply& reply);
    void follow(const QUrl& target);
    static FetchResult resultOf(QNetworkReply& reply);
    void fail(FetchError::Kind kind, const QString& description);
    void finish(const FetchResult& result);
    // Ends the running request at once and reports the error.
    void failAndAbort(FetchError::Kind kind, const QString& description);

    UpdateUrlPolicy m_policy;
    std::chrono::milliseconds m_timeout;
    QNetworkAccessManager m_network;
    QTimer m_deadline;
    QPointer<QNetworkReply> m_reply;
    std::function<void(const FetchResult&)> m_done;
    int m_redirects = 0;
};

} // namespace quorvel
