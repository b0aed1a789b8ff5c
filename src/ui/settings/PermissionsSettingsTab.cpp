#include "PermissionsSettingsTab.h"

namespace quorvel {

PermissionsSettingsTab::PermissionsSettingsTab(
    Permissions& permissions, InputSources* inputSources, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_status(permissions, inputSources, scheduler)
{
}

PermissionsSettingsTab::~PermissionsSettingsTab() = default;

} // namespace quorvel
