#include "updates/Appcast.h"

#include "FeedFixtures.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

const UpdateUrlPolicy kSecure = UpdateUrlPolicy::secureOnly();

TEST(Appcast, ReadsVersionsFromElementsAndFromTheEnclosure)
{
    const AppcastParseResult result = parseAppcast(test::feeds::withUpdate(), kSecure);
    ASSERT_TRUE(result.appcast) << result.error.toStdString();
    EXPECT_EQ(result.appcast->title, u"Quorvel");
    ASSERT_EQ(result.appcast->items.size(), 3u);

    const AppcastItem& first = result.appcast->items[0];
    EXPECT_EQ(first.version, u"1.1.0");
    EXPECT_EQ(first.displayVersion, u"1.1");
    EXPECT_EQ(first.downloadUrl, QUrl(QStringLiteral("https://quorvel.app/download/1.1")));

    const AppcastItem& enclosed = result.appcast->items[1];
    EXPECT_EQ(enclosed.version, u"1.10.0");
    EXPECT_EQ(enclosed.displayVersion, u"1.10");
    EXPECT_EQ(enclosed.downloadUrl, QUrl(QStringLiteral("https://quorvel.app/files/quorvel-1.10.0.tar.gz")));
    EXPECT_EQ(enclosed.releaseNotesUrl, QUrl(QStringLiteral("https://quorvel.app/notes/1.10")));
    EXPECT_TRUE(enclosed.releaseNotes.contains(u"<li>Faster search</li>"));

    // Without a short version string the version is shown as it is.
    EXPECT_EQ(result.appcast->items[2].displayVersion, u"1.9");
    EXPECT_EQ(result.appcast->items[2].releaseNotes, u"Plain notes\non two lines");
}

TEST(Appcast, PrefersTheItemLinkAsDownloadPageAndDropsInsecureAddresses)
{
    const QByteArray feed = R"(<rss xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel>
        <item><sparkle:version>2</sparkle:version><link>https://quorvel.app/page</link>
              <enclosure url="https://quorvel.app/file.tar.gz"/></item>
        <item><sparkle:version>3</sparkle:version><link>javascript:alert(1)</link>
              <enclosure url="https://quorvel.app/file3.tar.gz"/>
              <sparkle:releaseNotesLink>http://quorvel.app/notes</sparkle:releaseNotesLink></item>
        <item><sparkle:version>4</sparkle:version><link>file:///etc/passwd</link></item>
        <item><sparkle:version>5</sparkle:version><link>https://user:secret@quorvel.app/</link></item>
        </channel></rss>)";
    const AppcastParseResult result = parseAppcast(feed, kSecure);
    ASSERT_TRUE(result.appcast);
    ASSERT_EQ(result.appcast->items.size(), 2u);
    EXPECT_EQ(result.appcast->items[0].downloadUrl, QUrl(QStringLiteral("https://quorvel.app/page")));
    EXPECT_EQ(result.appcast->items[1].downloadUrl, QUrl(QStringLiteral("https://quorvel.app/file3.tar.gz")));
    EXPECT_TRUE(result.appcast->items[1].releaseNotesUrl.isEmpty());
}

TEST(Appcast, AnEmptyChannelIsAFeedWithoutItems)
{
    const AppcastParseResult result = parseAppcast("<rss version=\"2.0\"><channel></channel></rss>", kSecure);
    ASSERT_TRUE(result.appcast) << result.error.toStdString();
    EXPECT_TRUE(result.appcast->items.empty());
}

TEST(Appcast, RefusesWhatIsNotAWellFormedRssFeed)
{
    const QByteArray cases[] = {
        test::feeds::malformed(), "", "this is not XML", "<html><body>Not found</body></html>",
        "<rss version=\"2.0\"></rss>", "<rss><channel></channel></rss><extra>",
        "<rss><channel><item><sparkle:version>1</sparkle:version></item></channel></rss>", // undeclared prefix
    };
    for (const QByteArray& feed : cases) {
        const AppcastParseResult result = parseAppcast(feed, kSecure);
        EXPECT_FALSE(result.appcast) << feed.constData();
        EXPECT_FALSE(result.error.isEmpty()) << feed.constData();
    }
}

TEST(Appcast, NewestItemAboveTheCurrentVersion)
{
    const Appcast appcast = *parseAppcast(test::feeds::withUpdate(), kSecure).appcast;
    struct Case {
        const char* current;
        const char* expected; // nullptr: none
    };
    const Case cases[] = {
        { "1.0", "1.10.0" },
        { "1.9.5", "1.10.0" },
        { "1.10", nullptr },
        { "1.10.0-beta", "1.10.0" },
        { "2.0", nullptr },
    };
    for (const Case& c : cases) {
        const auto item = newestItemAbove(appcast, QString::fromUtf8(c.current));
        if (!c.expected) {
            EXPECT_FALSE(item) << c.current;
            continue;
        }
        ASSERT_TRUE(item) << c.current;
        EXPECT_EQ(item->version, QString::fromUtf8(c.expected)) << c.current;
    }
}

TEST(UpdateUrlPolicy, AcceptsHttpsAndOnlyInTestsLoopbackHttp)
{
    struct Case {
        const char* url;
        bool secure;
        bool testing;
    };
    const Case cases[] = {
        { "https://updates.quorvel.app/appcast.xml", true, true },
        { "https://127.0.0.1:8443/appcast.xml", true, true },
        { "http://updates.quorvel.app/appcast.xml", false, false },
        { "http://127.0.0.1:8080/appcast.xml", false, true },
        { "http://[::1]:8080/appcast.xml", false, true },
        { "http://127.1.2.3/appcast.xml", false, true },
        { "http://localhost:8080/appcast.xml", false, false },
        { "http://127.0.0.1.example.com/appcast.xml", false, false },
        { "https://user:pass@updates.quorvel.app/appcast.xml", false, false },
        { "ftp://updates.quorvel.app/appcast.xml", false, false },
        { "file:///tmp/appcast.xml", false, false },
        { "https:///appcast.xml", false, false },
        { "", false, false },
    };
    for (const Case& c : cases) {
        const QUrl url(QString::fromUtf8(c.url));
        EXPECT_EQ(UpdateUrlPolicy::secureOnly().allows(url), c.secure) << c.url;
        EXPECT_EQ(UpdateUrlPolicy::allowingLoopbackHttpForTesting().allows(url), c.testing) << c.url;
    }
}

} // namespace
} // namespace quorvel
