#pragma once

#include "platform/EventTap.h"

#include <cstdint>

namespace quorvel::ibus {

// A key event as IBus gives it (keysym and modifier state) in the tap's terms: the key code
// folded as every backend folds it, the four modifier masks, and the text of a printable key
// typed without Control, Alt or Super. Modifier keys become FlagsChanged events.
TapEvent tapEventFor(uint32_t keyval, uint32_t state);

// The key and the flags (as tapEventFor gives them) are this combination; a letter typed
// with Shift comes as its capital and still matches the chord's small one.
bool isChord(const KeyChord& chord, uint32_t keyval, uint64_t flags);

// The event reports a key going up.
bool isRelease(uint32_t state);

} // namespace quorvel::ibus
