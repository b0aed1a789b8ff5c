#pragma once

#include "platform/Platform.h"
#include "ui/PermissionStatus.h"

#include <QObject>
#include <QString>

namespace quorvel {

// The Permissions tab: whether input monitoring and accessibility are granted, read again
// every two seconds while the tab lives, and the "Grant" buttons that open the system
// settings. It never asks for a permission itself.
class PermissionsSettingsTab final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasInputMonitoring READ hasInputMonitoring NOTIFY permissionsChanged)
    Q_PROPERTY(bool hasAccessibility READ hasAccessibility NOTIFY permissionsChanged)
    // The status icons and their colours (a Theme colour name).
    Q_PROPERTY(QString inputMonitoringIcon READ inputMonitoringIcon NOTIFY permissionsChanged)
    Q_PROPERTY(QString inputMonitoringTint READ inputMonitoringTint NOTIFY permissionsChanged)
    Q_PROPERTY(QString accessibilityIcon READ accessibilityIcon NOTIFY permissionsChanged)
    Q_PROPERTY(QString accessibilityTint READ accessibilityTint NOTIFY permissionsChanged)

public:
    // Reads both permissions now and starts the refresh; the first one comes after 2 s.
    explicit PermissionsSettingsTab(const Platform& platform, QObject* parent = nullptr);
    ~PermissionsSettingsTab() override;

    bool hasInputMonitoring() const { return m_status.hasInputMonitoring(); }
    bool hasAccessibility() const { return m_status.hasAccessibility(); }
    QString inputMonitoringIcon() const { return m_status.inputMonitoringIcon(); }
    QString inputMonitoringTint() const { return m_status.inputMonitoringTint(); }
    QString accessibilityIcon() const { return m_status.accessibilityIcon(); }
    QString accessibilityTint() const { return m_status.accessibilityTint(); }

    Q_INVOKABLE void grantInputMonitoring();
    Q_INVOKABLE void grantAccessibility();

signals:
    void permissionsChanged();

private:
    Platform m_platform;
    PermissionStatus m_status;
};

} // namespace quorvel
