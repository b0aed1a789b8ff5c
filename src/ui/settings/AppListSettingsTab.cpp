#include "AppListSettingsTab.h"

#include "AppIconProvider.h"
#include "SettingsText.h"
#include "platform/InputSources.h"
#include "platform/UserDefaults.h"
#include "preferences/Preferences.h"

#include <QCollator>
#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace quorvel {

// The texts stay untranslated here and are translated when shown, in the user's language then.
const AppListConfiguration& AppListConfiguration::blockedApps()
{
    static const AppListConfiguration configuration {
        QT_TRANSLATE_NOOP("AppListSettingsTab", "Blocked Apps"),
        QT_TRANSLATE_NOOP("AppListSettingsTab",
            "Quorvel is off in these applications. Password managers are listed from the start, so that "
            "nothing typed in them is looked at."),
        QT_TRANSLATE_NOOP("AppListSettingsTab", "e.g., org.keepassxc.KeePassXC"),
        prefkeys::BlacklistedApps,
        Preferences::defaultBlockedApps(),
    };
    return configuration;
}

const AppListConfiguration& AppListConfiguration::pasteFallbackApps()
{
    static const AppListConfiguration configuration {
        QT_TRANSLATE_NOOP("AppListSettingsTab", "Paste Mode Apps"),
        QT_TRANSLATE_NOOP("AppListSettingsTab",
            "These applications get text by paste instead of through the accessibility interface. Terminals "
            "and editors that refuse accessibility writes are listed from the start; add any other application "
            "where inserted text does not appear."),
        QT_TRANSLATE_NOOP("AppListSettingsTab", "e.g., org.gnome.Terminal"),
        prefkeys::PasteFallbackApps,
        Preferences::defaultPasteFallbackApps(),
    };
    return configuration;
}

AppListSettingsTab::AppListSettingsTab(UserDefaults& defaults, Workspace& workspace, InputSources* inputSources,
    const AppListConfiguration& configuration, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_workspace(workspace)
    , m_inputSources(inputSources)
    , m_configuration(configuration)
    , m_bundleIDs(loadList(defaults, configuration))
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

QString AppListSettingsTab::translated(const char* text)
{
    return QCoreApplication::translate("AppListSettingsTab", text);
}

QString AppListSettingsTab::unavailableNote() const
{
    // Only an X11 session says which application is in front; the list is kept for one.
    if (!m_inputSources || m_inputSources->session() == InputSources::Session::X11)
        return {};
    return tr("On Wayland the application in front cannot be known, so this list does not apply. It is kept for "
              "your X11 sessions.");
}

QVariantList AppListSettingsTab::entries() const
{
    QVariantList rows;
    for (const QString& id : m_bundleIDs) {
        const std::optional<InstalledApplication> app = m_workspace.applicationForIdentifier(id);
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
    for (const RunningApplication& app : m_workspace.runningApplications()) {
        if (!isOffered(app))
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

bool AppListSettingsTab::isOffered(const RunningApplication& app) const
{
    if (!app.isRegular || !app.bundleIdentifier || app.bundleIdentifier->isEmpty())
        return false;
    // Quorvel never expands in its own windows: listing it would do nothing.
    if (*app.bundleIdentifier == QLatin1String(OwnIdentifier) || app.processId == QCoreApplication::applicationPid())
        return false;
    const std::optional<InstalledApplication> installed = m_workspace.applicationForIdentifier(*app.bundleIdentifier);
    return !installed || !installed->hiddenFromMenus;
}

void AppListSettingsTab::save()
{
    m_defaults.setStringList(m_configuration.preferenceKey, m_bundleIDs);
    emit bundleIDsChanged();
}

} // namespace quorvel
