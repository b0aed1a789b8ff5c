#pragma once

#include "SpareKeys.h"
#include "platform/KeySynthesizer.h"

#include <functional>
#include <vector>

namespace quorvel::x11 {

class Keymap;
class X11EventTap;
class XConnection;

// Synthetic keys through XTest, typed with the keycodes of the current layout. The modifiers
// the user still holds are released for the key, so that a chord gets exactly its own, and
// are not pressed again after it. Super+V, the paste command, becomes the focused
// application's paste chord.
class X11KeySynthesizer final : public KeySynthesizer {
public:
    X11KeySynthesizer(XConnection& connection, Keymap& keymap, X11EventTap& eventTap);

    bool postKey(int64_t keyCode, bool keyDown, uint64_t flags) override;
    bool typeText(const QString& text) override;

    // Whether the frontmost window is a terminal emulator, which pastes with Control+Shift+V.
    void setTerminalProbe(std::function<bool()> probe) { m_isTerminal = std::move(probe); }

private:
    void press(unsigned keycode, const std::vector<unsigned>& modifiers);
    void release(unsigned keycode);
    std::vector<unsigned> modifierKeycodes(uint64_t flags, int64_t keyCode, unsigned strokeModifiers);
    std::vector<unsigned> heldModifierKeycodes() const;
    void fake(unsigned keycode, bool down);
    bool typeKeysym(uint32_t keysym);

    XConnection& m_connection;
    Keymap& m_keymap;
    X11EventTap& m_eventTap;
    std::function<bool()> m_isTerminal;
    // Between a key's press and its release: whether one is open, and the modifiers pressed
    // for it.
    bool m_pressOpen = false;
    std::vector<unsigned> m_chordModifiers;
    SpareKeys m_spareKeys;
};

} // namespace quorvel::x11
