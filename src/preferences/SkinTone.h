#pragma once

namespace quorvel {

// A skin tone as the preferences hold it: none (the plain yellow emoji) or one of the five
// emoji modifiers, light to dark, in Unicode's order.
enum class SkinTone { None, Light, MediumLight, Medium, MediumDark, Dark };

} // namespace quorvel
