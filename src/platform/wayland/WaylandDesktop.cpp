#include "WaylandDesktop.h"

namespace quorvel::wayland {

Platform WaylandDesktop::platform()
{
    // The clipboard has no owner probe: nothing here can ask the owner cheaply, so each
    // reading relies on its own time budget alone.
    return { m_eventTap, m_keySynthesizer, m_accessibility, m_workspace, m_pasteboard, m_screens, m_userDefaults,
        m_loginItem, m_permissions, m_clock, m_scheduler };
}

} // namespace quorvel::wayland
