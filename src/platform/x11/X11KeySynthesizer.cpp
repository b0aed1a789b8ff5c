#include "X11KeySynthesizer.h"

#include "Keymap.h"
#include "ModifierFlags.h"
#include "X11EventTap.h"
#include "XConnection.h"
#include "base/Log.h"
#include "platform/KeysymFolding.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace quorvel::x11 {

namespace {
constexpr uint32_t ModifierKeysyms[] = { XKB_KEY_Shift_L, XKB_KEY_Shift_R, XKB_KEY_Control_L, XKB_KEY_Control_R,
    XKB_KEY_Alt_L, XKB_KEY_Alt_R, XKB_KEY_Meta_L, XKB_KEY_Meta_R, XKB_KEY_Super_L, XKB_KEY_Super_R,
    XKB_KEY_ISO_Level3_Shift, XKB_KEY_ISO_Level5_Shift, XKB_KEY_Mode_switch };
} // namespace

X11KeySynthesizer::X11KeySynthesizer(XConnection& connection, Keymap& keymap, X11EventTap& eventTap)
    : m_connection(connection)
    , m_keymap(keymap)
    , m_eventTap(eventTap)
    , m_spareKeys(connection)
{
}

bool X11KeySynthesizer::postKey(int64_t keyCode, bool keyDown, uint64_t flags)
{
    if (!m_connection.hasXTest() || m_connection.isLost())
        return false;
    const std::optional<uint32_t> keysym = keys::keysymForKeyCode(keyCode);
    const std::optional<Keymap::Stroke> stroke = keysym ? m_keymap.strokeFor(*keysym) : std::nullopt;
    if (!stroke)
        return false;
    if (keyDown) {
        const std::vector<unsigned> modifiers = modifierKeycodes(flags, keyCode, stroke->modifiers);
        if (std::count(modifiers.begin(), modifiers.end(), 0u) > 0)
            return false;
        m_eventTap.whenKeyboardFree(
            [this, keycode = stroke->keycode, modifiers] { press(keycode, modifiers); }, stroke->keycode);
    } else {
        m_eventTap.whenKeyboardFree([this, keycode = stroke->keycode] { release(keycode); });
    }
    return true;
}

// Each character as the keysym that types it: Latin-1 as itself, a line end as Return, the
// rest as its Unicode keysym. A keysym the layout lacks goes through a spare keycode.
bool X11KeySynthesizer::typeText(const QString& text)
{
    if (!m_connection.hasXTest() || m_connection.isLost())
        return false;
    for (const char32_t c : QStringView(text).toUcs4()) {
        uint32_t keysym = 0x1000000 + c;
        if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff))
            keysym = c;
        else if (c == '\n')
            keysym = XKB_KEY_Return;
        else if (c == '\t')
            keysym = XKB_KEY_Tab;
        if (!typeKeysym(keysym))
            logLine(QStringLiteral("[X11] A character could not be typed: no spare key was left"));
    }
    m_spareKeys.giveBackLater();
    return true;
}

bool X11KeySynthesizer::typeKeysym(uint32_t keysym)
{
    // Key codes are keysyms themselves.
    const auto keyCode = static_cast<int64_t>(keysym);
    if (m_keymap.strokeFor(keysym))
        return postKey(keyCode, true, 0) && postKey(keyCode, false, 0);
    const std::optional<unsigned> spare = m_spareKeys.lend(keysym);
    if (!spare)
        return false;
    m_eventTap.whenKeyboardFree([this, keycode = *spare] {
        press(keycode, {});
        release(keycode);
    });
    return true;
}

// The modifier keys a key needs: those its flags name (Super+V as the paste command) and
// the one its level needs in the layout.
std::vector<unsigned> X11KeySynthesizer::modifierKeycodes(uint64_t flags, int64_t keyCode, unsigned strokeModifiers)
{
    const auto keycodeOf = [this](uint32_t keysym) {
        const std::optional<Keymap::Stroke> stroke = m_keymap.strokeFor(keysym);
        return stroke ? stroke->keycode : 0u;
    };
    bool shift = (flags & flags::Shift) || (strokeModifiers & ShiftMask);
    bool control = flags & flags::Control;
    bool super = flags & flags::Super;
    if (super && keyCode == keys::V) {
        super = false;
        control = true;
        shift = shift || (m_isTerminal && m_isTerminal());
    }
    std::vector<unsigned> result;
    if (control)
        result.push_back(keycodeOf(XKB_KEY_Control_L));
    if (shift)
        result.push_back(keycodeOf(XKB_KEY_Shift_L));
    if (flags & flags::Alt)
        result.push_back(keycodeOf(XKB_KEY_Alt_L));
    if (super)
        result.push_back(keycodeOf(XKB_KEY_Super_L));
    return result;
}

std::vector<unsigned> X11KeySynthesizer::heldModifierKeycodes() const
{
    char keymap[32] = {};
    XQueryKeymap(m_connection.display(), keymap);
    std::vector<unsigned> held;
    for (uint32_t keysym : ModifierKeysyms) {
        for (unsigned keycode : m_keymap.keycodesFor(keysym)) {
            const bool down = keycode < 256 && (keymap[keycode / 8] & (1 << (keycode % 8)));
            if (down && std::find(held.begin(), held.end(), keycode) == held.end())
                held.push_back(keycode);
        }
    }
    return held;
}

void X11KeySynthesizer::press(unsigned keycode, const std::vector<unsigned>& modifiers)
{
    // A press without its release (two presses in a row) keeps the first one's bookkeeping.
    if (!m_pressOpen) {
        m_pressOpen = true;
        const std::vector<unsigned> held = heldModifierKeycodes();
        const auto contains = [](const std::vector<unsigned>& list, unsigned key) {
            return std::find(list.begin(), list.end(), key) != list.end();
        };
        for (unsigned heldKey : held) {
            if (!contains(modifiers, heldKey))
                fake(heldKey, false);
        }
        for (unsigned modifier : modifiers) {
            if (!contains(held, modifier)) {
                fake(modifier, true);
                m_chordModifiers.push_back(modifier);
            }
        }
    }
    fake(keycode, true);
    XFlush(m_connection.display());
}

void X11KeySynthesizer::release(unsigned keycode)
{
    fake(keycode, false);
    for (auto it = m_chordModifiers.rbegin(); it != m_chordModifiers.rend(); ++it)
        fake(*it, false);
    // The user's lifted modifiers stay up: a release of theirs that came after our lift was
    // dropped by the server, and one pressed again here would stay down for all they type next.
    m_chordModifiers.clear();
    m_pressOpen = false;
    XFlush(m_connection.display());
}

void X11KeySynthesizer::fake(unsigned keycode, bool down)
{
    if (down)
        m_eventTap.expectSynthetic(keycode);
    XTestFakeKeyEvent(m_connection.display(), keycode, down ? True : False, CurrentTime);
}

} // namespace quorvel::x11
