#include "updates/AppcastClient.h"

#include "FeedFixtures.h"
#include "LocalHttpServer.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using test::LocalHttpServer;
using test::waitUntil;

class AppcastClientTest : public testing::Test {
protected:
    std::optional<FetchResult> fetch(AppcastClient& fetcher, const QUrl& url)
    {
        std::optional<FetchResult> result;
        int calls = 0;
        fetcher.fetch(url, [&](const FetchResult& r) {
            result = r;
            ++calls;
        });
        EXPECT_TRUE(waitUntil([&] { return calls > 0; }));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(fetcher.isFetching());
        return result;
    }

    std::optional<FetchError::Kind> errorKind(const QString& path)
    {
        const auto result = fetch(client, server.url(path));
        if (!result || !result->error)
            return std::nullopt;
        EXPECT_FALSE(result->error->description.isEmpty());
        return result->error->kind;
    }

    LocalHttpServer server;
    // Long enough for any loopback answer on a busy machine; only a silent server waits it out.
    AppcastClient client { UpdateUrlPolicy::allowingLoopbackHttpForTesting(), 1500ms };
};

TEST_F(AppcastClientTest, GivesTheFeedServedAtTheAddress)
{
    ASSERT_TRUE(server.isListening());
    server.serveFeed(QStringLiteral("/appcast.xml"), test::feeds::withUpdate());
    const auto result = fetch(client, server.url(QStringLiteral("/appcast.xml")));
    ASSERT_TRUE(result && result->body);
    EXPECT_EQ(*result->body, test::feeds::withUpdate());
    EXPECT_EQ(server.requests(), QStringList { QStringLiteral("/appcast.xml") });
}

TEST_F(AppcastClientTest, FollowsARedirectOnlyToAnAllowedAddress)
{
    server.serveFeed(QStringLiteral("/moved/appcast.xml"), test::feeds::withoutUpdate());
    server.redirect(QStringLiteral("/appcast.xml"), server.url(QStringLiteral("/moved/appcast.xml")));
    server.redirect(QStringLiteral("/away.xml"), QUrl(QStringLiteral("http://updates.quorvel.app/appcast.xml")));
    server.redirect(QStringLiteral("/file.xml"), QUrl(QStringLiteral("file:///etc/passwd")));

    const auto followed = fetch(client, server.url(QStringLiteral("/appcast.xml")));
    ASSERT_TRUE(followed && followed->body);
    EXPECT_EQ(*followed->body, test::feeds::withoutUpdate());

    EXPECT_EQ(errorKind(QStringLiteral("/away.xml")), FetchError::Kind::InsecureAddress);
    // Qt itself refuses to follow to a scheme it does not fetch; the redirect stays unfollowed.
    const auto local = fetch(client, server.url(QStringLiteral("/file.xml")));
    ASSERT_TRUE(local);
    EXPECT_FALSE(local->body);
    EXPECT_TRUE(local->error);
}

TEST_F(AppcastClientTest, ReportsEachKindOfFailure)
{
    server.serve(QStringLiteral("/missing.xml"), { 404, "gone", {}, false });
    server.serve(QStringLiteral("/error.xml"), { 500, "oops", {}, false });
    server.serve(QStringLiteral("/huge.xml"), { 200, QByteArray(AppcastClient::MaximumFeedSize + 1, 'x'), {}, false });
    server.serve(QStringLiteral("/silent.xml"), { 200, {}, {}, true });

    EXPECT_EQ(errorKind(QStringLiteral("/missing.xml")), FetchError::Kind::HttpStatus);
    EXPECT_EQ(errorKind(QStringLiteral("/error.xml")), FetchError::Kind::HttpStatus);
    EXPECT_EQ(errorKind(QStringLiteral("/huge.xml")), FetchError::Kind::TooLarge);
    EXPECT_EQ(errorKind(QStringLiteral("/silent.xml")), FetchError::Kind::TimedOut);
}

TEST_F(AppcastClientTest, AFeedOfExactlyTheLimitIsAccepted)
{
    server.serve(QStringLiteral("/big.xml"), { 200, QByteArray(AppcastClient::MaximumFeedSize, 'x'), {}, false });
    const auto result = fetch(client, server.url(QStringLiteral("/big.xml")));
    ASSERT_TRUE(result && result->body);
    EXPECT_EQ(result->body->size(), AppcastClient::MaximumFeedSize);
}

TEST_F(AppcastClientTest, AClosedPortIsANetworkError)
{
    QUrl url = server.url(QStringLiteral("/appcast.xml"));
    {
        LocalHttpServer other;
        url.setPort(other.url(QString()).port());
    }
    const auto result = fetch(client, url);
    ASSERT_TRUE(result && result->error);
    EXPECT_EQ(result->error->kind, FetchError::Kind::Network);
}

TEST_F(AppcastClientTest, CancellingEndsTheFetchOnce)
{
    server.serve(QStringLiteral("/silent.xml"), { 200, {}, {}, true });
    std::vector<FetchError::Kind> reported;
    client.fetch(server.url(QStringLiteral("/silent.xml")),
        [&](const FetchResult& r) { reported.push_back(r.error ? r.error->kind : FetchError::Kind::Network); });
    ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty(); }));
    client.cancel();
    client.cancel();
    EXPECT_EQ(reported, std::vector { FetchError::Kind::Cancelled });
    EXPECT_FALSE(client.isFetching());
}

TEST_F(AppcastClientTest, TheProgramsClientNeverFetchesPlainHttp)
{
    server.serveFeed(QStringLiteral("/appcast.xml"), test::feeds::withUpdate());
    AppcastClient secure(UpdateUrlPolicy::secureOnly());
    const auto result = fetch(secure, server.url(QStringLiteral("/appcast.xml")));
    ASSERT_TRUE(result && result->error);
    EXPECT_EQ(result->error->kind, FetchError::Kind::InsecureAddress);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AppcastClientTest, TheIpv6LoopbackServesToo)
{
    LocalHttpServer v6(QHostAddress::LocalHostIPv6);
    if (!v6.isListening())
        GTEST_SKIP() << "no IPv6 loopback on this machine";
    v6.serveFeed(QStringLiteral("/appcast.xml"), test::feeds::withoutUpdate());
    const auto result = fetch(client, v6.url(QStringLiteral("/appcast.xml")));
    ASSERT_TRUE(result && result->body) << (result && result->error ? result->error->description.toStdString() : "");
}

} // namespace
} // namespace quorvel
