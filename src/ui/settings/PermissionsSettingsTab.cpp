#include "PermissionsSettingsTab.h"

namespace quorvel {

namespace {
const QString kGranted = QStringLiteral("checkmark.circle.fill");
} // namespace

PermissionsSettingsTab::PermissionsSettingsTab(const Platform& platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_hasInputMonitoring(platform.permissions.hasInputMonitoring())
    , m_hasAccessibility(platform.permissions.hasAccessibility())
{
    m_timer = m_platform.scheduler.repeat(RefreshInterval, m_lifetime.guard([this] { refresh(); }));
}

PermissionsSettingsTab::~PermissionsSettingsTab()
{
    if (m_timer)
        m_timer->invalidate();
}

QString PermissionsSettingsTab::inputMonitoringIcon() const
{
    return m_hasInputMonitoring ? kGranted : QStringLiteral("xmark.circle.fill");
}

QString PermissionsSettingsTab::inputMonitoringTint() const
{
    return m_hasInputMonitoring ? QStringLiteral("green") : QStringLiteral("red");
}

QString PermissionsSettingsTab::accessibilityIcon() const
{
    return m_hasAccessibility ? kGranted : QStringLiteral("minus.circle.fill");
}

QString PermissionsSettingsTab::accessibilityTint() const
{
    return m_hasAccessibility ? QStringLiteral("green") : QStringLiteral("yellow");
}

void PermissionsSettingsTab::grantInputMonitoring()
{
    m_platform.permissions.openInputMonitoringSettings();
}

void PermissionsSettingsTab::grantAccessibility()
{
    m_platform.permissions.openAccessibilitySettings();
}

void PermissionsSettingsTab::refresh()
{
    m_hasInputMonitoring = m_platform.permissions.hasInputMonitoring();
    m_hasAccessibility = m_platform.permissions.hasAccessibility();
    emit permissionsChanged();
}

} // namespace quorvel
