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

TEST_F(AppcastClientTest, FollowsRedirectsUpToTheLimit)
{
    // Each hop is a new request: a chain of five ends at the feed.
    for (int hop = 0; hop < AppcastClient::MaximumRedirects; ++hop)
        server.redirect(QStringLiteral("/hop%1.xml").arg(hop), server.url(QStringLiteral("/hop%1.xml").arg(hop + 1)));
    server.serveFeed(QStringLiteral("/hop5.xml"), test::feeds::withoutUpdate());

    const auto followed = fetch(client, server.url(QStringLiteral("/hop0.xml")));
    ASSERT_TRUE(followed && followed->body)
        << (followed && followed->error ? followed->error->description.toStdString() : "");
    EXPECT_EQ(*followed->body, test::feeds::withoutUpdate());
    EXPECT_EQ(server.requests().size(), AppcastClient::MaximumRedirects + 1);
}

TEST_F(AppcastClientTest, ARefusedRedirectSaysWhy)
{
    server.redirect(QStringLiteral("/loop.xml"), server.url(QStringLiteral("/loop.xml")));
    server.redirect(QStringLiteral("/ping.xml"), server.url(QStringLiteral("/pong.xml")));
    server.redirect(QStringLiteral("/pong.xml"), server.url(QStringLiteral("/ping.xml")));
    for (int hop = 0; hop <= AppcastClient::MaximumRedirects; ++hop)
        server.redirect(QStringLiteral("/hop%1.xml").arg(hop), server.url(QStringLiteral("/hop%1.xml").arg(hop + 1)));
    server.serveFeed(QStringLiteral("/hop6.xml"), test::feeds::withoutUpdate());
    server.redirect(QStringLiteral("/away.xml"), QUrl(QStringLiteral("http://updates.quorvel.app/appcast.xml")));
    server.redirect(QStringLiteral("/file.xml"), QUrl(QStringLiteral("file:///etc/passwd")));
    server.redirect(QStringLiteral("/ftp.xml"), QUrl(QStringLiteral("ftp://127.0.0.1/appcast.xml")));
    server.serve(QStringLiteral("/garbled.xml"), { 302, {}, { { "Location", "http://[::1" } }, false });
    const struct {
        const char* path;
        FetchError::Kind kind;
        const char* says;
    } cases[] = {
        { "/loop.xml", FetchError::Kind::TooManyRedirects, "redirected too many times" },
        { "/ping.xml", FetchError::Kind::TooManyRedirects, "redirected too many times" },
        { "/hop0.xml", FetchError::Kind::TooManyRedirects, "redirected too many times" }, // six hops
        { "/away.xml", FetchError::Kind::InsecureAddress, "redirected to an address that is not secure (https)" },
        { "/file.xml", FetchError::Kind::InsecureAddress, "redirected to an address that is not secure (https)" },
        { "/ftp.xml", FetchError::Kind::InsecureAddress, "redirected to an address that is not secure (https)" },
        { "/garbled.xml", FetchError::Kind::InsecureAddress, "redirected to an address that is not secure (https)" },
    };
    for (const auto& c : cases) {
        const auto result = fetch(client, server.url(QString::fromUtf8(c.path)));
        ASSERT_TRUE(result && result->error) << c.path;
        EXPECT_FALSE(result->body) << c.path;
        EXPECT_EQ(result->error->kind, c.kind) << c.path;
        EXPECT_TRUE(result->error->description.contains(QString::fromUtf8(c.says)))
            << c.path << ": " << result->error->description.toStdString();
    }
    EXPECT_FALSE(server.requests().contains(QStringLiteral("/hop6.xml")));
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
