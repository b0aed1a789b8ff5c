#pragma once

#include "ui/PermissionStatus.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvel {

// The Permissions tab: the session, which channel sees typing, and where the session has the
// keyboard hook whether the X server offers it keys and whether the desktop's accessibility
// (AT-SPI) is on; then how far the input method is set up. Read again every two seconds
// while the tab lives. "Turn On" switches accessibility on, "Add" adds the input source.
class PermissionsSettingsTab final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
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
    Q_PROPERTY(QString sessionLine READ sessionLine CONSTANT)
    Q_PROPERTY(QString channelLine READ channelLine NOTIFY permissionsChanged)
    Q_PROPERTY(QString keyboardHookDetail READ keyboardHookDetail NOTIFY permissionsChanged)
    Q_PROPERTY(QString accessibilityDetail READ accessibilityDetail NOTIFY permissionsChanged)
    Q_PROPERTY(QStringList limits READ limits CONSTANT)

public:
    // Reads everything now and starts the refresh; the first one comes after 2 s.
    PermissionsSettingsTab(
        Permissions& permissions, InputSources* inputSources, Scheduler& scheduler, QObject* parent = nullptr);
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
    QString sessionLine() const { return m_status.sessionLine(); }
    QString channelLine() const { return m_status.channelLine(); }
    QString keyboardHookDetail() const { return m_status.keyboardHookDetail(); }
    QString accessibilityDetail() const { return m_status.accessibilityDetail(); }
    QStringList limits() const { return m_status.limits(); }

    // The user's "Turn On": the only place besides the walkthrough and the tray menu that
    // switches the desktop's accessibility on.
    Q_INVOKABLE void turnOnAccessibility() { m_status.turnOnAccessibility(); }
    Q_INVOKABLE void addInputSource() { m_status.addInputSource(); }

signals:
    void permissionsChanged();

private:
    PermissionStatus m_status;
};

} // namespace quorvel
