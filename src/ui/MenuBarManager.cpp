#include "MenuBarManager.h"

namespace quorvel {

MenuBarManager::MenuBarManager(Platform& platform)
    : m_preferences(platform.userDefaults)
{
}

void MenuBarManager::toggleEnabled()
{
    m_isEnabled = !m_isEnabled;
    m_preferences.setQuorvelEnabled(m_isEnabled);
}

} // namespace quorvel
