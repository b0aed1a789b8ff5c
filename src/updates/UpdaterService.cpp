#include "UpdaterService.h"

#include "UpdaterController.h"
#include "WidgetUpdateDialogs.h"
#include "base/Version.h"
#include "preferences/Preferences.h"
#include "updates/FeedAddress.h"

namespace quorvel {

UpdaterService& UpdaterService::shared()
{
    // Deliberately never destroyed: it lives as long as the process.
    static UpdaterService* const instance = new UpdaterService();
    return *instance;
}

UpdaterService::UpdaterService(QString feedURL, QObject* parent)
    : QObject(parent)
    , m_feedURL(std::move(feedURL))
{
}

UpdaterService::~UpdaterService() = default;

void UpdaterService::setUp(UserDefaults& defaults, Scheduler& scheduler, Workspace& workspace)
{
    setUp(defaults, scheduler, workspace, std::make_unique<WidgetUpdateDialogs>(), Options {});
}

void UpdaterService::setUp(UserDefaults& defaults, Scheduler& scheduler, Workspace& workspace,
    std::unique_ptr<UpdateDialogs> dialogs, Options options)
{
    if (m_updaterController)
        return;
    m_updaterController = std::make_unique<UpdaterController>(true, *this, std::move(dialogs), scheduler, workspace,
        options.currentVersion.value_or(currentVersion()), options.policy, options.timeout);
    Updater* updater = m_updaterController->updater();
    if (!updater)
        return;
    // The feed address always comes from feedAddress(); this updater keeps none of its own.
    updater->setAutomaticallyChecksForUpdates(Preferences(defaults).automaticallyChecksForUpdates());
    updater->setAutomaticallyDownloadsUpdates(false);
    updater->setUpdateCheckInterval(std::chrono::seconds(86400));
}

void UpdaterService::checkForUpdates()
{
    Updater* updater = m_updaterController ? m_updaterController->updater() : nullptr;
    if (!updater)
        return;
    setIsCheckingForUpdates(true);
    updater->checkForUpdates();
}

QString UpdaterService::feedAddress()
{
    return m_feedURL;
}

// The updater calls back on the main thread already; the invocations below keep the flags
// on this object's thread should that ever change.
void UpdaterService::appcastLoaded(const Appcast&)
{
    QMetaObject::invokeMethod(this, [this] { setIsCheckingForUpdates(false); });
}

void UpdaterService::updateFound(const AppcastItem& item)
{
    QMetaObject::invokeMethod(this, [this, item] {
        setUpdateAvailable(true);
        setUpdateInfo(item);
        setIsCheckingForUpdates(false);
    });
}

void UpdaterService::noUpdateFound(const UpdateCheckError&)
{
    QMetaObject::invokeMethod(this, [this] {
        setUpdateAvailable(false);
        setUpdateInfo(std::nullopt);
        setIsCheckingForUpdates(false);
    });
}

void UpdaterService::setIsCheckingForUpdates(bool checking)
{
    m_isCheckingForUpdates = checking;
    emit isCheckingForUpdatesChanged();
}

void UpdaterService::setUpdateAvailable(bool available)
{
    m_updateAvailable = available;
    emit updateAvailableChanged();
}

void UpdaterService::setUpdateInfo(std::optional<AppcastItem> item)
{
    m_updateInfo = std::move(item);
    emit updateInfoChanged();
}

QString UpdaterService::versionEntryText(std::string_view entry)
{
    if (entry.empty())
        return tr("Unknown");
    return QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
}

QString UpdaterService::currentVersion()
{
    return versionEntryText(version::Short);
}

QString UpdaterService::buildNumber()
{
    return versionEntryText(version::Build);
}

QString UpdaterService::defaultFeedURL()
{
    return QString::fromUtf8(feed::UpdateFeedUrl);
}

} // namespace quorvel
