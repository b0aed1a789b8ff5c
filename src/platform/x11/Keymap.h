#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace quorvel::x11 {

class XConnection;

// The keyboard layout the server uses, kept in step with it: the text of a key in the
// user's layout (compose sequences included), the key codes and modifier masks every
// component understands, and the keycodes that type a given keysym.
class Keymap final {
public:
    struct Key {
        int64_t keyCode = 0;
        uint64_t flags = 0;
        std::optional<QString> characters;
        bool isModifier = false;
    };
    // The X keycode and the extra modifiers (an X mask) that type a keysym.
    struct Stroke {
        unsigned keycode = 0;
        unsigned modifiers = 0;
    };

    explicit Keymap(XConnection& connection);
    ~Keymap();
    Keymap(const Keymap&) = delete;
    Keymap& operator=(const Keymap&) = delete;

    bool isValid() const { return m_state != nullptr; }

    // A key press in the current state, fed through the compose table.
    Key press(unsigned keycode);
    uint64_t flags() const;
    // The keycodes whose keys produce this keysym at their first level, in any layout.
    std::vector<unsigned> keycodesFor(uint32_t keysym) const;
    // Prefers the active layout, then the first level.
    std::optional<Stroke> strokeFor(uint32_t keysym) const;
    // The X modifier mask a keysym's key sets (Num_Lock, Scroll_Lock...); 0 when unbound.
    unsigned modifierMaskFor(uint32_t keysym) const;
    uint32_t keysymOf(unsigned keycode) const;

    // Called after the server's layout changed (setxkbmap, a new keyboard).
    std::function<void()> onChanged;

private:
    void load();
    void handleXkbEvent(void* event);
    std::optional<QString> composedText(unsigned keycode, uint32_t keysym);

    XConnection& m_connection;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
    xkb_compose_table* m_composeTable = nullptr;
    xkb_compose_state* m_compose = nullptr;
    int32_t m_deviceId = -1;
    int m_handler = 0;
};

} // namespace quorvel::x11
