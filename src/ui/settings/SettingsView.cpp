#include "SettingsView.h"

#include "AppListSettingsTab.h"
#include "GeneralSettingsTab.h"
#include "PermissionsSettingsTab.h"
#include "PickerKeySetting.h"
#include "SnippetsFolderSetting.h"
#include "SnippetsSettingsTab.h"
#include "StatsSettingsTab.h"
#include "TriggerCharacterSetting.h"
#include "data/SnippetStore.h"
#include "platform/Platform.h"

namespace quorvel {

SettingsView::SettingsView(const Platform& platform, SnippetStore& snippetStore, UpdaterService& updates,
    FileDialogs& fileDialogs, QObject* parent)
    : QObject(parent)
    , m_snippetStore(snippetStore)
    , m_triggerCharacter(std::make_unique<TriggerCharacterSetting>(platform.userDefaults))
    , m_pickerKey(std::make_unique<PickerKeySetting>(platform.userDefaults, platform.eventTap))
    , m_general(
          std::make_unique<GeneralSettingsTab>(platform.userDefaults, platform.loginItem, *m_triggerCharacter, updates))
    , m_snippets(std::make_unique<SnippetsSettingsTab>(
          platform.pasteboard, platform.clock, platform.scheduler, snippetStore, *m_triggerCharacter, fileDialogs))
    , m_snippetsFolder(std::make_unique<SnippetsFolderSetting>(platform.userDefaults, snippetStore, fileDialogs))
    , m_stats(std::make_unique<StatsSettingsTab>(*snippetStore.usageTracker(), *m_triggerCharacter))
    , m_blockedApps(std::make_unique<AppListSettingsTab>(
          platform.userDefaults, platform.workspace, platform.inputSources, AppListConfiguration::blockedApps()))
    , m_pasteFallbackApps(std::make_unique<AppListSettingsTab>(
          platform.userDefaults, platform.workspace, platform.inputSources, AppListConfiguration::pasteFallbackApps()))
    , m_permissions(
          std::make_unique<PermissionsSettingsTab>(platform.permissions, platform.inputSources, platform.scheduler))
{
}

SettingsView::~SettingsView() = default;

QVariantList SettingsView::tabs() const
{
    const auto tab = [](const QString& label, const char* icon) {
        return QVariantMap { { QStringLiteral("label"), label }, { QStringLiteral("icon"), QString::fromUtf8(icon) } };
    };
    return {
        tab(tr("General"), "gear"),
        tab(tr("Snippets"), "text.badge.plus"),
        tab(tr("Stats"), "chart.bar"),
        tab(tr("Blocked Apps"), "hand.raised"),
        tab(tr("Paste Mode Apps"), "doc.on.clipboard"),
        tab(tr("Permissions"), "lock.shield"),
    };
}

void SettingsView::showNextTab(int step)
{
    setCurrentIndex(((m_currentIndex + step) % TabCount + TabCount) % TabCount);
}

void SettingsView::setCurrentIndex(int index)
{
    if (index < 0 || index >= TabCount || index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
}

} // namespace quorvel
