#include "PermissionsSettingsTab.h"

namespace quorvel {

PermissionsSettingsTab::PermissionsSettingsTab(const Platform& platform, QObject* parent)
    : QObject(parent)
    , m_status(platform)
{
    connect(&m_status, &PermissionStatus::changed, this, &PermissionsSettingsTab::permissionsChanged);
}

PermissionsSettingsTab::~PermissionsSettingsTab() = default;

} // namespace quorvel
