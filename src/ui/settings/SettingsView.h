#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvel {

class AppListSettingsTab;
class FileDialogs;
class GeneralSettingsTab;
class PermissionsSettingsTab;
class PickerKeySetting;
struct Platform;
class SnippetStore;
class SnippetsFolderSetting;
class SnippetsSettingsTab;
class StatsSettingsTab;
class TriggerCharacterSetting;
class UpdaterService;

// The content of the settings window: six tabs in a fixed order, each built when the view
// is, over the shared snippet store and the preferences.
class SettingsView final : public QObject {
    Q_OBJECT
    // SettingsView is the name of the QML file that lays it out.
    QML_NAMED_ELEMENT(SettingsContent)
    QML_UNCREATABLE("Made by the settings window")
    Q_MOC_INCLUDE("ui/settings/AppListSettingsTab.h")
    Q_MOC_INCLUDE("ui/settings/GeneralSettingsTab.h")
    Q_MOC_INCLUDE("ui/settings/PermissionsSettingsTab.h")
    Q_MOC_INCLUDE("ui/settings/PickerKeySetting.h")
    Q_MOC_INCLUDE("ui/settings/SnippetsFolderSetting.h")
    Q_MOC_INCLUDE("ui/settings/SnippetsSettingsTab.h")
    Q_MOC_INCLUDE("ui/settings/StatsSettingsTab.h")
    Q_MOC_INCLUDE("ui/settings/TriggerCharacterSetting.h")
    // One map per tab, in order: label, icon.
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(quorvel::TriggerCharacterSetting* triggerCharacter READ triggerCharacter CONSTANT)
    Q_PROPERTY(quorvel::PickerKeySetting* pickerKey READ pickerKey CONSTANT)
    Q_PROPERTY(quorvel::GeneralSettingsTab* general READ general CONSTANT)
    Q_PROPERTY(quorvel::SnippetsSettingsTab* snippets READ snippets CONSTANT)
    // Where the Snippets tab keeps the user snippets.
    Q_PROPERTY(quorvel::SnippetsFolderSetting* snippetsFolder READ snippetsFolder CONSTANT)
    Q_PROPERTY(quorvel::StatsSettingsTab* stats READ stats CONSTANT)
    Q_PROPERTY(quorvel::AppListSettingsTab* blockedApps READ blockedApps CONSTANT)
    Q_PROPERTY(quorvel::AppListSettingsTab* pasteFallbackApps READ pasteFallbackApps CONSTANT)
    Q_PROPERTY(quorvel::PermissionsSettingsTab* permissions READ permissions CONSTANT)

public:
    enum Tab { General, Snippets, Stats, BlockedApps, PasteFallbackApps, Permissions, TabCount };
    Q_ENUM(Tab)

    SettingsView(const Platform& platform, SnippetStore& snippetStore, UpdaterService& updates,
        FileDialogs& fileDialogs, QObject* parent = nullptr);
    ~SettingsView() override;

    QVariantList tabs() const;
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    // Ctrl+Tab and Ctrl+Page Down (1), Ctrl+Shift+Tab and Ctrl+Page Up (-1); round the ends.
    Q_INVOKABLE void showNextTab(int step);

    SnippetStore& snippetStore() const { return m_snippetStore; }
    // The tabs' models, which the view binds; each lives as long as the view.
    TriggerCharacterSetting* triggerCharacter() const { return m_triggerCharacter.get(); }
    PickerKeySetting* pickerKey() const { return m_pickerKey.get(); }
    GeneralSettingsTab* general() const { return m_general.get(); }
    SnippetsSettingsTab* snippets() const { return m_snippets.get(); }
    SnippetsFolderSetting* snippetsFolder() const { return m_snippetsFolder.get(); }
    StatsSettingsTab* stats() const { return m_stats.get(); }
    AppListSettingsTab* blockedApps() const { return m_blockedApps.get(); }
    AppListSettingsTab* pasteFallbackApps() const { return m_pasteFallbackApps.get(); }
    PermissionsSettingsTab* permissions() const { return m_permissions.get(); }

signals:
    void currentIndexChanged();

private:
    SnippetStore& m_snippetStore;
    std::unique_ptr<TriggerCharacterSetting> m_triggerCharacter;
    std::unique_ptr<PickerKeySetting> m_pickerKey;
    std::unique_ptr<GeneralSettingsTab> m_general;
    std::unique_ptr<SnippetsSettingsTab> m_snippets;
    std::unique_ptr<SnippetsFolderSetting> m_snippetsFolder;
    std::unique_ptr<StatsSettingsTab> m_stats;
    std::unique_ptr<AppListSettingsTab> m_blockedApps;
    std::unique_ptr<AppListSettingsTab> m_pasteFallbackApps;
    std::unique_ptr<PermissionsSettingsTab> m_permissions;
    int m_currentIndex = General;
};

} // namespace quorvel
