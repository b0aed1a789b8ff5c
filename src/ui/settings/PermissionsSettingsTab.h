#pragma once

#include "ui/PermissionStatus.h"

#include <QObject>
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
    // Every row and line the tab shows, and its "Turn On" and "Add".
    Q_PROPERTY(quorvel::PermissionStatus* status READ status CONSTANT)

public:
    // Reads everything now and starts the refresh; the first one comes after 2 s.
    PermissionsSettingsTab(
        Permissions& permissions, InputSources* inputSources, Scheduler& scheduler, QObject* parent = nullptr);
    ~PermissionsSettingsTab() override;

    PermissionStatus* status() { return &m_status; }

private:
    PermissionStatus m_status;
};

} // namespace quorvel
