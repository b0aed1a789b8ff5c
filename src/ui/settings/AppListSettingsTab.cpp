#include "AppListSettingsTab.h"

#include "AppIconProvider.h"
#include "SettingsText.h"
#include "app/Preferences.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace quorvel {

const AppListConfiguration& AppListConfiguration::blockedApps()
{
    static const AppListConfiguration configuration {
        QStringLiteral("Blocked Apps"),
        QStringLiteral("Quorvel is disabled in these apps. Apps with their own emoji picker (like Slack) are "
                       "blocked by default."),
        QStringLiteral("e.g., com.tinyspeck.slackmacgap"),
        prefkeys::BlacklistedApps,
        Preferences::defaultBlockedApps(),
    };
    return configuration;
}

const AppListConfiguration& AppListConfiguration::pasteFallbackApps()
{
    static const AppListConfiguration configuration {
        QStringLiteral("Paste Mode Apps"),
        QStringLiteral("These apps use clipboard paste instead of direct text insertion. Terminal emulators, web "
                       "browsers, and other apps where direct insertion doesn't work should be listed here."),
        QStringLiteral("e.g., com.example.terminal"),
        prefkeys::PasteFallbackApps,
        Preferences::defaultPasteFallbackApps(),
    };
    return configuration;
}

AppListSettingsTab::AppListSettingsTab(
    const Platform& platform, const AppListConfiguration& configuration, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_configuration(configuration)
    , m_bundleIDs(loadList(platform.userDefaults, configuration))
{
}

QStringList AppListSettingsTab::loadList(UserDefaults& defaults, const AppListConfiguration& configuration)
{
    QSet<QString> merged = configuration.defaults;
    for (const QString& id : defaults.stringList(configuration.preferenceKey).value_or(QStringList {}))
        merged.insert(id);
    QStringList list(merged.begin(), merged.end());
    std::sort(list.begin(), list.end());
    return list;
}

QString AppListSettingsTab::unavailableNote() const
{
    // Only an X11 session says which application is in front; the list is kept for one.
    if (!m_platform.inputSources || m_platform.inputSources->session() == InputSources::Session::X11)
        return {};
    return QStringLiteral("On Wayland the application in front cannot be known, so this list does not apply. It is "
                          "kept for your X11 sessions.");
}

QVariantList AppListSettingsTab::entries() const
{
    QVariantList rows;
    for (const QString& id : m_bundleIDs) {
        const std::optional<InstalledApplication> app = m_platform.workspace.applicationForIdentifier(id);
        rows.append(QVariantMap {
            { QStringLiteral("bundleID"), id },
            { QStringLiteral("installed"), app.has_value() },
            { QStringLiteral("displayName"), app ? app->displayName : QString() },
            { QStringLiteral("icon"), app ? AppIconProvider::source(app->icon) : QString() },
        });
    }
    return rows;
}

QVariantList AppListSettingsTab::runningAppsData() const
{
    QVariantList cells;
    for (const RunningAppInfo& app : m_runningApps) {
        cells.append(QVariantMap {
            { QStringLiteral("bundleID"), app.bundleID },
            { QStringLiteral("name"), app.name },
            { QStringLiteral("icon"), AppIconProvider::source(app.icon) },
        });
    }
    return cells;
}

void AppListSettingsTab::setManualBundleID(const QString& text)
{
    m_manualBundleID = text;
    emit manualBundleIDChanged();
}

bool AppListSettingsTab::canAddManualBundleID() const
{
    return !settingsText::trimmedSpacesAndTabs(m_manualBundleID).isEmpty();
}

void AppListSettingsTab::addBundleID(const QString& bundleID)
{
    if (bundleID.isEmpty() || m_bundleIDs.contains(bundleID))
        return;
    m_bundleIDs.append(bundleID);
    std::sort(m_bundleIDs.begin(), m_bundleIDs.end());
    save();
}

void AppListSettingsTab::addManualBundleID()
{
    const QString id = settingsText::trimmedSpacesAndTabs(m_manualBundleID);
    if (id.isEmpty())
        return;
    addBundleID(id);
    setManualBundleID(QString());
}

void AppListSettingsTab::removeBundleID(const QString& bundleID)
{
    if (m_bundleIDs.removeAll(bundleID) > 0)
        save();
}

void AppListSettingsTab::refreshRunningApps()
{
    std::vector<RunningAppInfo> apps;
    for (const RunningApplication& app : m_platform.workspace.runningApplications()) {
        if (!app.isRegular || !app.bundleIdentifier || app.bundleIdentifier->isEmpty())
            continue;
        const bool named = app.localizedName && !app.localizedName->isEmpty();
        apps.push_back({ *app.bundleIdentifier, named ? *app.localizedName : *app.bundleIdentifier, app.icon });
    }
    QCollator collator { QLocale() };
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(apps.begin(), apps.end(),
        [&](const RunningAppInfo& a, const RunningAppInfo& b) { return collator.compare(a.name, b.name) < 0; });
    m_runningApps = std::move(apps);
    emit runningAppsChanged();
}

void AppListSettingsTab::save()
{
    m_platform.userDefaults.setStringList(m_configuration.preferenceKey, m_bundleIDs);
    emit bundleIDsChanged();
}

} // namespace quorvel
