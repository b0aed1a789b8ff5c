#pragma once

#include "WaylandAccessibility.h"
#include "WaylandEventTap.h"
#include "WaylandKeySynthesizer.h"
#include "WaylandPermissions.h"
#include "WaylandWorkspace.h"
#include "platform/Platform.h"
#include "platform/common/JsonUserDefaults.h"
#include "platform/common/QtPasteboard.h"
#include "platform/common/QtScheduler.h"
#include "platform/common/QtScreens.h"
#include "platform/common/SystemClock.h"
#include "platform/common/XdgLoginItem.h"

namespace quorvel::wayland {

// The desktop of a Wayland session, where a program sees only its own windows' keys: no
// keyboard hook, no synthetic keys, no accessibility calls, no frontmost application. The
// clipboard, screens, preferences and login item are Qt's and XDG's, as on X11. Typing
// reaches Quorvel only through its input method here. Made once at start-up, after the Qt
// application object.
class WaylandDesktop final {
public:
    WaylandDesktop() = default;
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    Platform platform();

private:
    WaylandEventTap m_eventTap;
    WaylandKeySynthesizer m_keySynthesizer;
    WaylandAccessibility m_accessibility;
    WaylandWorkspace m_workspace;
    QtPasteboard m_pasteboard;
    QtScreens m_screens;
    JsonUserDefaults m_userDefaults;
    XdgLoginItem m_loginItem;
    WaylandPermissions m_permissions;
    SystemClock m_clock;
    QtScheduler m_scheduler;
};

} // namespace quorvel::wayland
