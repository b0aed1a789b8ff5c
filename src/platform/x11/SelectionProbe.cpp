#include "SelectionProbe.h"

#include "XConnection.h"

#include <X11/Xlib.h>
#include <poll.h>

namespace quorvel::x11 {

SelectionProbe::SelectionProbe(XConnection& connection)
    : m_connection(connection)
{
    Display* display = connection.display();
    m_window = XCreateSimpleWindow(display, connection.rootWindow(), -10, -10, 1, 1, 0, 0, 0);
}

SelectionProbe::~SelectionProbe()
{
    if (!m_connection.isLost())
        XDestroyWindow(m_connection.display(), m_window);
}

SelectionProbe::Owner SelectionProbe::probe(std::chrono::milliseconds timeout)
{
    if (m_connection.isLost())
        return Owner::Silent;
    Display* display = m_connection.display();
    const Atom clipboard = m_connection.atom("CLIPBOARD");
    if (XGetSelectionOwner(display, clipboard) == 0)
        return Owner::Nobody;
    const Atom property = m_connection.atom("_QUORVEL_PROBE");
    XConvertSelection(display, clipboard, m_connection.atom("TARGETS"), property, m_window, CurrentTime);
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    XEvent event;
    while (!XCheckTypedWindowEvent(display, m_window, SelectionNotify, &event)) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return Owner::Silent;
        pollfd socket { ConnectionNumber(display), POLLIN, 0 };
        poll(&socket, 1, static_cast<int>(left.count()));
    }
    XDeleteProperty(display, m_window, property);
    return Owner::Answers;
}

} // namespace quorvel::x11
