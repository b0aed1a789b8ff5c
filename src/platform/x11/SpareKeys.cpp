#include "SpareKeys.h"

#include "XConnection.h"

#include <X11/Xlib.h>

namespace quorvel::x11 {

SpareKeys::SpareKeys(XConnection& connection)
    : m_connection(connection)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(ReturnAfterMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { giveBack(); });
}

SpareKeys::~SpareKeys()
{
    giveBack();
}

std::optional<unsigned> SpareKeys::lend(uint32_t keysym)
{
    if (const auto lent = m_lent.find(keysym); lent != m_lent.end())
        return lent->second;
    if (!m_scanned) {
        m_free = unusedKeycodes();
        m_scanned = true;
    }
    if (m_free.empty() || m_connection.isLost())
        return std::nullopt;
    const unsigned keycode = m_free.back();
    m_free.pop_back();
    KeySym symbol = keysym;
    XChangeKeyboardMapping(m_connection.display(), static_cast<int>(keycode), 1, &symbol, 1);
    XSync(m_connection.display(), False);
    m_lent[keysym] = keycode;
    return keycode;
}

void SpareKeys::giveBackLater()
{
    if (!m_lent.empty())
        m_timer.start();
}

void SpareKeys::giveBack()
{
    m_timer.stop();
    if (!m_connection.isLost()) {
        KeySym none = NoSymbol;
        for (const auto& [keysym, keycode] : m_lent) {
            XChangeKeyboardMapping(m_connection.display(), static_cast<int>(keycode), 1, &none, 1);
            m_free.push_back(keycode);
        }
        if (!m_lent.empty())
            XFlush(m_connection.display());
    }
    m_lent.clear();
}

// Keycodes without a single keysym, highest first (the top of the range is rarely a real key).
std::vector<unsigned> SpareKeys::unusedKeycodes() const
{
    std::vector<unsigned> unused;
    if (m_connection.isLost())
        return unused;
    Display* display = m_connection.display();
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perKeycode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perKeycode);
    if (!map)
        return unused;
    for (int keycode = first; keycode <= last; ++keycode) {
        bool empty = true;
        for (int level = 0; level < perKeycode; ++level)
            empty = empty && map[(keycode - first) * perKeycode + level] == NoSymbol;
        if (empty)
            unused.push_back(static_cast<unsigned>(keycode));
    }
    XFree(map);
    return unused;
}

} // namespace quorvel::x11
