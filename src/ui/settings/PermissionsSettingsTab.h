#pragma once

#include "base/Lifetime.h"
#include "platform/Platform.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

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
    static constexpr std::chrono::milliseconds RefreshInterval { 2000 };

    // Reads both permissions now and starts the refresh; the first one comes after 2 s.
    explicit PermissionsSettingsTab(const Platform& platform, QObject* parent = nullptr);
    ~PermissionsSettingsTab() override;

    bool hasInputMonitoring() const { return m_hasInputMonitoring; }
    bool hasAccessibility() const { return m_hasAccessibility; }
    QString inputMonitoringIcon() const;
    QString inputMonitoringTint() const;
    QString accessibilityIcon() const;
    QString accessibilityTint() const;

    Q_INVOKABLE void grantInputMonitoring();
    Q_INVOKABLE void grantAccessibility();
    // The timer's work.
    void refresh();

signals:
    void permissionsChanged();

private:
    Platform m_platform;
    bool m_hasInputMonitoring = false;
    bool m_hasAccessibility = false;
    std::unique_ptr<RepeatingTimer> m_timer;
    Lifetime m_lifetime;
};

} // namespace quorvel
