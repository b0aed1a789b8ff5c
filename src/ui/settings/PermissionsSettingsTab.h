#pragma once

#include "platform/Platform.h"
#include "ui/PermissionStatus.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace quorvel {

// The Permissions tab: whether input monitoring and accessibility are granted (where the
// session has the keyboard hook they serve) and how far the input method is set up, read
// again every two seconds while the tab lives; the "Grant" buttons that open the system
// settings, and "Add" for the desktop's input sources. It never asks for a permission itself.
class PermissionsSettingsTab final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasInputMonitoring READ hasInputMonitoring NOTIFY permissionsChanged)
    Q_PROPERTY(bool hasAccessibility READ hasAccessibility NOTIFY permissionsChanged)
    // The status icons and their colours (a Theme colour name).
    Q_PROPERTY(QString inputMonitoringIcon READ inputMonitoringIcon NOTIFY permissionsChanged)
    Q_PROPERTY(QString inputMonitoringTint READ inputMonitoringTint NOTIFY permissionsChanged)
    Q_PROPERTY(QString accessibilityIcon READ accessibilityIcon NOTIFY permissionsChanged)
    Q_PROPERTY(QString accessibilityTint READ accessibilityTint NOTIFY permissionsChanged)
    // Only in an X11 session: elsewhere the two permissions above are not shown.
    Q_PROPERTY(bool hasKeyboardHook READ hasKeyboardHook CONSTANT)
    Q_PROPERTY(bool inputMethodReady READ inputMethodReady NOTIFY permissionsChanged)
    Q_PROPERTY(QString inputMethodIcon READ inputMethodIcon NOTIFY permissionsChanged)
    Q_PROPERTY(QString inputMethodTint READ inputMethodTint NOTIFY permissionsChanged)
    Q_PROPERTY(QString inputMethodDetail READ inputMethodDetail NOTIFY permissionsChanged)
    Q_PROPERTY(bool canAddInputSource READ canAddInputSource NOTIFY permissionsChanged)
    // Which channel serves typing now, and what this session cannot do.
    Q_PROPERTY(QString channelLine READ channelLine NOTIFY permissionsChanged)
    Q_PROPERTY(QStringList limits READ limits CONSTANT)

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
    bool hasKeyboardHook() const { return m_status.hasKeyboardHook(); }
    bool inputMethodReady() const { return m_status.inputMethodReady(); }
    QString inputMethodIcon() const { return m_status.inputMethodIcon(); }
    QString inputMethodTint() const { return m_status.inputMethodTint(); }
    QString inputMethodDetail() const { return m_status.inputMethodDetail(); }
    bool canAddInputSource() const { return m_status.canAddInputSource(); }
    QString channelLine() const { return m_status.channelLine(); }
    QStringList limits() const { return m_status.limits(); }

    Q_INVOKABLE void grantInputMonitoring();
    Q_INVOKABLE void grantAccessibility();
    Q_INVOKABLE void addInputSource() { m_status.addInputSource(); }

signals:
    void permissionsChanged();

private:
    Platform m_platform;
    PermissionStatus m_status;
};

} // namespace quorvel
