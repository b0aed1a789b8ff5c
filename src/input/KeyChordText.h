#pragma once

#include "platform/EventTap.h"

#include <QString>

#include <optional>

namespace quorvel::keychord {

// A key combination from Qt's portable key-sequence text, the form the preferences keep it
// in: "Meta+." is Super and the period key, "Ctrl+Alt+E" a letter with two modifiers.
// Meta is the Super key, as Qt names it on Linux. None for an empty text, a sequence of
// several combinations ("Ctrl+K, Ctrl+E"), or a key this program cannot name as a keysym.
std::optional<KeyChord> fromPortableText(const QString& text);

} // namespace quorvel::keychord
