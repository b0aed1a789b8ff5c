#pragma once

#include "platform/Permissions.h"

namespace quorvel::wayland {

// Neither permission exists on Wayland: no program may watch the keyboard, and other
// applications' text is not read here. Both are reported missing, and no request can change
// that; the settings offered are the desktop's keyboard settings, where input sources are
// added.
class WaylandPermissions final : public Permissions {
public:
    bool offersKeyboardHook() override { return false; }
    bool hasAccessibility() override { return false; }
    void requestAccessibility() override { }
    void openAccessibilitySettings() override { openKeyboardSettings(); }

private:
    static void openKeyboardSettings();
};

} // namespace quorvel::wayland
