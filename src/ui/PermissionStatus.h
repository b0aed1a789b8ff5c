#pragma once

#include "base/Lifetime.h"
#include "platform/Platform.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

namespace quorvel {

// Whether input monitoring and accessibility are granted: read when it is made and again
// every two seconds while it lives, since the system says nothing when the user grants one
// in its settings. Also the icon and colour (a Theme colour name) that show each state, so
// every window shows them alike.
class PermissionStatus final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasInputMonitoring READ hasInputMonitoring NOTIFY changed)
    Q_PROPERTY(bool hasAccessibility READ hasAccessibility NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds RefreshInterval { 2000 };

    // The first refresh comes after 2 s.
    explicit PermissionStatus(const Platform& platform, QObject* parent = nullptr);
    ~PermissionStatus() override;

    bool hasInputMonitoring() const { return m_hasInputMonitoring; }
    bool hasAccessibility() const { return m_hasAccessibility; }
    QString inputMonitoringIcon() const;
    QString inputMonitoringTint() const;
    QString accessibilityIcon() const;
    QString accessibilityTint() const;

    // The timer's work: reads both again; changed() when either differs.
    void refresh();

signals:
    void changed();
    // After every reading, whether or not anything changed.
    void refreshed();

private:
    Permissions& m_permissions;
    bool m_hasInputMonitoring = false;
    bool m_hasAccessibility = false;
    Lifetime m_lifetime;
    std::unique_ptr<RepeatingTimer> m_timer;
};

} // namespace quorvel
