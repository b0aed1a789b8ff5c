#pragma once

#include "app/Preferences.h"
#include "platform/Platform.h"

namespace quorvel {

// The program's tray item and its menu, and the global expansion switch that the expansion
// coordinator reads on every key press.
class MenuBarManager final {
public:
    explicit MenuBarManager(Platform& platform);
    MenuBarManager(const MenuBarManager&) = delete;
    MenuBarManager& operator=(const MenuBarManager&) = delete;

    // Expansion switched on. True at every launch: the stored quorvelEnabled is never read back.
    bool isEnabled() const { return m_isEnabled; }
    // Flips the switch and records the new state under quorvelEnabled.
    void toggleEnabled();

private:
    Preferences m_preferences;
    bool m_isEnabled = true;
};

} // namespace quorvel
