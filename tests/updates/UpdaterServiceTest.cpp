#include "updates/UpdaterService.h"

#include "FeedFixtures.h"
#include "LocalHttpServer.h"
#include "RecordingUpdateDialogs.h"
#include "platform/fake/FakeDesktop.h"
#include "preferences/Preferences.h"
#include "updates/ReleaseNotes.h"
#include "updates/UpdaterController.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using test::LocalHttpServer;
using test::RecordingUpdateDialogs;
using test::waitUntil;
using Kind = UpdateDialog::Kind;

const QString kFeedPath = QStringLiteral("/appcast.xml");

class UpdaterServiceTest : public testing::Test {
protected:
    UpdaterService& service()
    {
        if (!m_service) {
            m_service = std::make_unique<UpdaterService>(server.url(kFeedPath).toString());
            UpdaterService::Options options { UpdateUrlPolicy::allowingLoopbackHttpForTesting(), 1500ms,
                QStringLiteral("1.2.0") };
            m_service->setUp(desktop.userDefaults(), desktop.scheduler(), desktop.workspace(),
                std::make_unique<RecordingUpdateDialogs>(dialogs), options);
        }
        return *m_service;
    }
    Updater& updater() { return *service().updaterController()->updater(); }

    // Runs a check the user asked for to its end.
    void checkAndWait()
    {
        service().checkForUpdates();
        EXPECT_TRUE(service().isCheckingForUpdates());
        EXPECT_TRUE(waitUntil([this] { return !service().isCheckingForUpdates(); }));
    }

    std::vector<Kind> shownKinds() const
    {
        std::vector<Kind> kinds;
        for (const UpdateDialog& dialog : dialogs.shown)
            kinds.push_back(dialog.kind);
        return kinds;
    }

    fake::FakeDesktop desktop;
    LocalHttpServer server;
    RecordingUpdateDialogs::State dialogs;

private:
    std::unique_ptr<UpdaterService> m_service;
};

TEST_F(UpdaterServiceTest, WithThePreferenceAbsentChecksOnlyWhenAsked)
{
    ASSERT_FALSE(desktop.userDefaults().contains(prefkeys::AutomaticallyChecksForUpdates));
    EXPECT_FALSE(updater().automaticallyChecksForUpdates());
    EXPECT_FALSE(updater().automaticallyDownloadsUpdates());
    EXPECT_EQ(updater().updateCheckInterval(), 86400s);
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 0);
    desktop.advance(std::chrono::duration_cast<std::chrono::milliseconds>(48h));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(UpdaterServiceTest, AutomaticChecksRunOnScheduleAndOfferQuietly)
{
    desktop.userDefaults().setBoolean(prefkeys::AutomaticallyChecksForUpdates, true);
    server.serveFeed(kFeedPath, test::feeds::withoutUpdate());
    EXPECT_TRUE(updater().automaticallyChecksForUpdates());
    EXPECT_FALSE(updater().automaticallyDownloadsUpdates());
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 1);

    desktop.advance(Updater::FirstAutomaticCheckDelay);
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1 && !updater().isChecking(); }));
    // Nothing to offer: a check nobody asked for shows nothing.
    EXPECT_TRUE(dialogs.shown.empty());

    server.serveFeed(kFeedPath, test::feeds::withUpdate());
    desktop.advance(std::chrono::duration_cast<std::chrono::milliseconds>(24h));
    ASSERT_TRUE(waitUntil([&] { return service().updateAvailable(); }));
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(shownKinds(), std::vector { Kind::UpdateAvailable });
}

TEST_F(UpdaterServiceTest, TurningAutomaticChecksOffStopsTheSchedule)
{
    desktop.userDefaults().setBoolean(prefkeys::AutomaticallyChecksForUpdates, true);
    updater().setAutomaticallyChecksForUpdates(false);
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 0);
    desktop.advance(std::chrono::duration_cast<std::chrono::milliseconds>(48h));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(UpdaterServiceTest, AFoundUpdateIsOfferedWithItsNotesAndOpensItsDownloadPage)
{
    server.serveFeed(kFeedPath, test::feeds::withUpdate());
    checkAndWait();

    EXPECT_TRUE(service().updateAvailable());
    ASSERT_TRUE(service().updateInfo());
    EXPECT_EQ(service().updateInfo()->version, u"1.10.0");
    ASSERT_EQ(shownKinds(), (std::vector { Kind::Checking, Kind::UpdateAvailable }));
    const UpdateDialog& offer = dialogs.shown.back();
    EXPECT_TRUE(offer.informativeText.contains(u"Quorvel 1.10 is now available; you have 1.2.0."));
    // The HTML notes are shown as plain text.
    EXPECT_TRUE(offer.releaseNotes.contains(u"Faster search"));
    EXPECT_TRUE(offer.releaseNotes.contains(u"Snippet & folder import"));
    EXPECT_FALSE(offer.releaseNotes.contains(u"<li>"));
    EXPECT_EQ(offer.buttons,
        (QStringList {
            QStringLiteral("Open Download Page"), QStringLiteral("Release Notes"), QStringLiteral("Later") }));

    test::press(dialogs, 0);
    EXPECT_EQ(desktop.workspace().openedUrls(),
        QList { QUrl(QStringLiteral("https://quorvel.app/files/quorvel-1.10.0.tar.gz")) });
}

TEST_F(UpdaterServiceTest, HostileReleaseNotesAreShownAsPlainTextWithoutAStall)
{
    // As served in the attack: 16,000 tables opened in each other's cells (234 KB), 50,000
    // nested divs, 50,000 divs in a row. Laying these out as a document took 39 s and more.
    const QByteArray lines = QByteArray("<div>Line</div>").repeated(50000);
    const struct {
        const char* name;
        QByteArray notes;
        QString shown;
    } cases[] = {
        { "nested tables", QByteArray("<table><tr><td>").repeated(16000) + "Deep", QStringLiteral("Deep") },
        { "nested divs", QByteArray("<div>").repeated(50000) + "Deep" + QByteArray("</div>").repeated(50000),
            QStringLiteral("Deep") },
        { "divs in a row", lines, QStringLiteral("Line\n").repeated(MaximumReleaseNotesLength / 5) + u'…' },
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        server.serveFeed(kFeedPath, test::feeds::withNotes(c.notes));
        ASSERT_LT(test::feeds::withNotes(c.notes).size(), AppcastClient::MaximumFeedSize) << c.name;
        checkAndWait();
        ASSERT_EQ(shownKinds(), (std::vector { Kind::Checking, Kind::UpdateAvailable })) << c.name;
        const QString& notes = dialogs.shown.back().releaseNotes;
        EXPECT_EQ(notes.size(), c.shown.size()) << c.name;
        EXPECT_EQ(notes, c.shown) << c.name;
    }
}

TEST_F(UpdaterServiceTest, OfferButtonsOpenOnlyWhatTheyName)
{
    server.serveFeed(kFeedPath, test::feeds::withUpdate());
    const struct {
        int button;
        QList<QUrl> opened;
    } cases[] = {
        { 1, { QUrl(QStringLiteral("https://quorvel.app/notes/1.10")) } }, { 2, {} }, // Later
        { -1, {} }, // closed
    };
    for (const auto& c : cases) {
        const auto before = desktop.workspace().openedUrls().size();
        checkAndWait();
        test::press(dialogs, c.button);
        EXPECT_EQ(desktop.workspace().openedUrls().mid(before), c.opened) << c.button;
    }
}

TEST_F(UpdaterServiceTest, EachUnsuccessfulCheckEndsInItsOwnDialog)
{
    server.serveFeed(QStringLiteral("/none.xml"), test::feeds::withoutUpdate());
    server.serveFeed(QStringLiteral("/bad.xml"), test::feeds::malformed());
    server.serve(QStringLiteral("/silent.xml"), { 200, {}, {}, true });
    server.redirect(QStringLiteral("/loop.xml"), server.url(QStringLiteral("/loop.xml")));
    server.redirect(QStringLiteral("/file.xml"), QUrl(QStringLiteral("file:///etc/passwd")));
    const struct {
        const char* path;
        Kind kind;
        const char* says;
    } cases[] = {
        { "/none.xml", Kind::UpToDate, "Quorvel 1.2.0 is the newest version available." },
        { "/bad.xml", Kind::Error, "The update feed could not be read: " },
        { "/silent.xml", Kind::Error, "The update server did not answer in time." },
        { "/missing.xml", Kind::Error, "HTTP status 404" },
        { "/loop.xml", Kind::Error, "The update server redirected too many times" },
        { "/file.xml", Kind::Error, "The update server redirected to an address that is not secure (https)." },
    };
    for (const auto& c : cases) {
        UpdaterService checker(server.url(QString::fromUtf8(c.path)).toString());
        RecordingUpdateDialogs::State shown;
        checker.setUp(desktop.userDefaults(), desktop.scheduler(), desktop.workspace(),
            std::make_unique<RecordingUpdateDialogs>(shown),
            { UpdateUrlPolicy::allowingLoopbackHttpForTesting(), 1500ms, QStringLiteral("1.2.0") });
        AppcastItem earlier;
        earlier.version = QStringLiteral("9");
        checker.updateFound(earlier); // the result of an earlier check
        checker.checkForUpdates();
        ASSERT_TRUE(waitUntil([&] { return !checker.isCheckingForUpdates(); })) << c.path;
        EXPECT_FALSE(checker.updateAvailable()) << c.path;
        EXPECT_FALSE(checker.updateInfo()) << c.path;
        ASSERT_EQ(shown.shown.size(), 2u) << c.path;
        EXPECT_EQ(shown.shown.back().kind, c.kind) << c.path;
        EXPECT_TRUE(shown.shown.back().informativeText.contains(QString::fromUtf8(c.says)))
            << c.path << ": " << shown.shown.back().informativeText.toStdString();
    }
}

TEST_F(UpdaterServiceTest, AServerThatCannotBeReachedIsNamedInPlainWords)
{
    // A port that was free a moment ago: nothing answers there.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    UpdaterService checker(QStringLiteral("http://127.0.0.1:%1/appcast.xml").arg(port));
    RecordingUpdateDialogs::State shown;
    checker.setUp(desktop.userDefaults(), desktop.scheduler(), desktop.workspace(),
        std::make_unique<RecordingUpdateDialogs>(shown),
        { UpdateUrlPolicy::allowingLoopbackHttpForTesting(), 1500ms, QStringLiteral("1.2.0") });
    checker.checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return !checker.isCheckingForUpdates(); }));
    ASSERT_EQ(shown.shown.size(), 2u);
    EXPECT_EQ(shown.shown.back().kind, Kind::Error);
    EXPECT_EQ(shown.shown.back().informativeText,
        QStringLiteral("The update server 127.0.0.1 did not take the connection. Try again later."));
}

TEST_F(UpdaterServiceTest, CancellingTheCheckShowsNoError)
{
    server.serve(kFeedPath, { 200, {}, {}, true });
    service().checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty(); }));
    test::press(dialogs, 0); // Cancel
    EXPECT_FALSE(service().isCheckingForUpdates());
    EXPECT_EQ(shownKinds(), std::vector { Kind::Checking });
}

TEST_F(UpdaterServiceTest, AskingAgainDuringACheckDoesNotStartASecondOne)
{
    server.serve(kFeedPath, { 200, {}, {}, true });
    service().checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty(); }));
    service().checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return !service().isCheckingForUpdates(); }));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(UpdaterService, WithoutSetUpACheckDoesNothing)
{
    UpdaterService service;
    int notices = 0;
    QObject::connect(&service, &UpdaterService::isCheckingForUpdatesChanged, [&] { ++notices; });
    service.checkForUpdates();
    EXPECT_EQ(service.updaterController(), nullptr);
    EXPECT_FALSE(service.isCheckingForUpdates());
    EXPECT_EQ(notices, 0);
}

TEST(UpdaterService, FlagsFollowTheCallbacksInOrder)
{
    UpdaterService service;
    QStringList notices;
    QObject::connect(&service, &UpdaterService::isCheckingForUpdatesChanged, [&] { notices << "checking"; });
    QObject::connect(&service, &UpdaterService::updateAvailableChanged, [&] { notices << "available"; });
    QObject::connect(&service, &UpdaterService::updateInfoChanged, [&] { notices << "info"; });
    AppcastItem item;
    item.version = QStringLiteral("2.0");

    service.updateFound(item);
    EXPECT_EQ(notices, (QStringList { "available", "info", "checking" }));
    EXPECT_TRUE(service.updateAvailable());
    EXPECT_EQ(service.updateInfo(), item);
    EXPECT_FALSE(service.isCheckingForUpdates());

    notices.clear();
    service.appcastLoaded(Appcast {});
    EXPECT_EQ(notices, QStringList { "checking" }); // notified although it was false already
    EXPECT_TRUE(service.updateAvailable());

    notices.clear();
    service.noUpdateFound({ UpdateCheckError::Kind::NoUpdateAvailable, QString() });
    EXPECT_EQ(notices, (QStringList { "available", "info", "checking" }));
    EXPECT_FALSE(service.updateAvailable());
    EXPECT_FALSE(service.updateInfo());
}

TEST(UpdaterService, VersionTextsAndFeedAddressComeFromTheBuild)
{
    EXPECT_EQ(UpdaterService::versionEntryText(""), u"Unknown");
    EXPECT_EQ(UpdaterService::versionEntryText("1.4.2"), u"1.4.2");
    EXPECT_NE(UpdaterService::currentVersion(), u"");
    EXPECT_NE(UpdaterService::buildNumber(), u"");
    const QUrl feed(UpdaterService::shared().feedURL());
    EXPECT_EQ(feed.scheme(), u"https");
    EXPECT_TRUE(feed.path().endsWith(u"/appcast.xml"));
    EXPECT_EQ(&UpdaterService::shared(), &UpdaterService::shared());
}

} // namespace
} // namespace quorvel
