#include "PermissionsSettingsTab.h"

namespace quorvel {

PermissionsSettingsTab::PermissionsSettingsTab(
    Permissions& permissions, InputSources* inputSources, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_status(permissions, inputSources, scheduler)
{
    connect(&m_status, &PermissionStatus::changed, this, &PermissionsSettingsTab::permissionsChanged);
}

PermissionsSettingsTab::~PermissionsSettingsTab() = default;

} // namespace quorvel
