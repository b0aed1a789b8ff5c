#include "KeyTranslation.h"

#include "platform/KeyCodes.h"
#include "platform/KeysymFolding.h"

#include <QChar>

#include <ibus.h>

namespace quorvel::ibus {

namespace {
// IBus's Shift, Control, Mod1 and Mod4 are the X bits our masks use. GTK 4 reports Super
// with a bit of its own instead of Mod4.
uint64_t flagsOf(uint32_t state)
{
    constexpr uint64_t sameBits = keys::ShiftMask | keys::ControlMask | keys::AltMask | keys::SuperMask;
    uint64_t flags = state & sameBits;
    if (state & IBUS_SUPER_MASK)
        flags |= keys::SuperMask;
    return flags;
}

std::optional<QString> textOf(uint32_t keyval, uint64_t flags)
{
    if (flags & (keys::ControlMask | keys::AltMask | keys::SuperMask))
        return std::nullopt;
    // Dead keys, Return, Tab, Escape and BackSpace give none or a control character.
    const char32_t character = ibus_keyval_to_unicode(keyval);
    if (character == 0 || !QChar::isPrint(character))
        return std::nullopt;
    return QString::fromUcs4(&character, 1);
}
} // namespace

TapEvent tapEventFor(uint32_t keyval, uint32_t state)
{
    TapEvent event;
    event.keyCode = keys::keyCodeForKeysym(keyval);
    event.flags = flagsOf(state);
    if (keys::isModifierKeysym(keyval)) {
        event.type = TapEvent::Type::FlagsChanged;
        return event;
    }
    event.characters = textOf(keyval, event.flags);
    return event;
}

bool isChord(const KeyChord& chord, uint32_t keyval, uint64_t flags)
{
    return flags == chord.modifiers && ibus_keyval_to_lower(keyval) == chord.keysym;
}

bool isRelease(uint32_t state)
{
    return state & IBUS_RELEASE_MASK;
}

} // namespace quorvel::ibus
