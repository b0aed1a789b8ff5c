#pragma once

#include <QTimer>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace quorvel::x11 {

class XConnection;

// Keycodes the layout leaves unused, lent to keysyms it lacks so that any character can be
// typed (an emoji into a terminal). Each keysym gets a keycode of its own: an application
// reads the mapping when it comes to a key, perhaps after a later change. The keycodes are
// given back a while after the last key typed with them, once the application has read them.
class SpareKeys final {
public:
    static constexpr int ReturnAfterMs = 1000;

    explicit SpareKeys(XConnection& connection);
    ~SpareKeys();
    SpareKeys(const SpareKeys&) = delete;
    SpareKeys& operator=(const SpareKeys&) = delete;

    // The keycode now typing this keysym; none when every spare keycode is lent.
    std::optional<unsigned> lend(uint32_t keysym);
    // Starts (again) the wait after which every lent keycode is given back.
    void giveBackLater();

private:
    std::vector<unsigned> unusedKeycodes() const;
    void giveBack();

    XConnection& m_connection;
    std::map<uint32_t, unsigned> m_lent; // keysym, keycode
    std::vector<unsigned> m_free;
    bool m_scanned = false;
    QTimer m_timer;
};

} // namespace quorvel::x11
