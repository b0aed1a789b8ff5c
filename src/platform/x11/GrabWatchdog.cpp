#include "GrabWatchdog.h"

#include <X11/Xlib.h>

namespace quorvel::x11 {

GrabWatchdog::GrabWatchdog(Display* display, std::chrono::milliseconds limit)
    : m_display(display)
    , m_limit(limit)
    , m_thread([this] { run(); })
{
}

GrabWatchdog::~GrabWatchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void GrabWatchdog::arm(unsigned long time)
{
    {
        std::lock_guard lock(m_mutex);
        m_armed = true;
        m_fired = false;
        m_time = time;
        ++m_generation;
    }
    m_wake.notify_all();
}

bool GrabWatchdog::disarm()
{
    std::lock_guard lock(m_mutex);
    m_armed = false;
    return m_fired;
}

void GrabWatchdog::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        m_wake.wait(lock, [this] { return m_stopping || m_armed; });
        if (m_stopping)
            break;
        const unsigned long generation = m_generation;
        const auto deadline = std::chrono::steady_clock::now() + m_limit;
        const bool released
            = m_wake.wait_until(lock, deadline, [&] { return m_stopping || !m_armed || m_generation != generation; });
        if (released)
            continue;
        // Withheld, as the handler would most likely have decided for a key the popup owns;
        // ungrabbed so that keys typed meanwhile go to the focused window.
        XUngrabKeyboard(m_display, m_time);
        XAllowEvents(m_display, AsyncKeyboard, m_time);
        XFlush(m_display);
        m_fired = true;
        m_armed = false;
    }
}

} // namespace quorvel::x11
