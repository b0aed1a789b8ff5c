#include "PermissionStatus.h"

namespace quorvel {

namespace {
const QString kGranted = QStringLiteral("checkmark.circle.fill");
const QString kGrantedTint = QStringLiteral("green");
} // namespace

PermissionStatus::PermissionStatus(const Platform& platform, QObject* parent)
    : QObject(parent)
    , m_permissions(platform.permissions)
    , m_hasInputMonitoring(m_permissions.hasInputMonitoring())
    , m_hasAccessibility(m_permissions.hasAccessibility())
{
    m_timer = platform.scheduler.repeat(RefreshInterval, m_lifetime.guard([this] { refresh(); }));
}

PermissionStatus::~PermissionStatus()
{
    if (m_timer)
        m_timer->invalidate();
}

QString PermissionStatus::inputMonitoringIcon() const
{
    return m_hasInputMonitoring ? kGranted : QStringLiteral("xmark.circle.fill");
}

QString PermissionStatus::inputMonitoringTint() const
{
    return m_hasInputMonitoring ? kGrantedTint : QStringLiteral("red");
}

QString PermissionStatus::accessibilityIcon() const
{
    return m_hasAccessibility ? kGranted : QStringLiteral("minus.circle.fill");
}

QString PermissionStatus::accessibilityTint() const
{
    return m_hasAccessibility ? kGrantedTint : QStringLiteral("yellow");
}

void PermissionStatus::refresh()
{
    const bool inputMonitoring = m_permissions.hasInputMonitoring();
    const bool accessibility = m_permissions.hasAccessibility();
    const bool differs = inputMonitoring != m_hasInputMonitoring || accessibility != m_hasAccessibility;
    m_hasInputMonitoring = inputMonitoring;
    m_hasAccessibility = accessibility;
    if (differs)
        emit changed();
    emit refreshed();
}

} // namespace quorvel
