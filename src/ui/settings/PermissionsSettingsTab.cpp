#include "PermissionsSettingsTab.h"

namespace quorvel {

PermissionsSettingsTab::PermissionsSettingsTab(const Platform& platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_status(platform)
{
    connect(&m_status, &PermissionStatus::changed, this, &PermissionsSettingsTab::permissionsChanged);
}

PermissionsSettingsTab::~PermissionsSettingsTab() = default;

void PermissionsSettingsTab::grantInputMonitoring()
{
    m_platform.permissions.openInputMonitoringSettings();
}

void PermissionsSettingsTab::grantAccessibility()
{
    m_platform.permissions.openAccessibilitySettings();
}

} // namespace quorvel
