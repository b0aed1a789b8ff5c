#include "platform/ibus/KeyTranslation.h"

#include "platform/KeyCodes.h"
#include "support/CaseName.h"
#include "support/Printers.h"

#include <gtest/gtest.h>
#include <ibus.h>

namespace quorvel::ibus {
namespace {

struct Translation {
    std::string name;
    uint32_t keyval;
    uint32_t state;
    TapEvent::Type type;
    int64_t keyCode;
    uint64_t flags;
    std::optional<QString> characters;
};

class KeyTranslationTest : public testing::TestWithParam<Translation> { };

TEST_P(KeyTranslationTest, GivesTheTapsKeyCodeFlagsAndText)
{
    const Translation& expected = GetParam();
    const TapEvent event = tapEventFor(expected.keyval, expected.state);
    EXPECT_EQ(event.type, expected.type);
    EXPECT_EQ(event.keyCode, expected.keyCode);
    EXPECT_EQ(event.flags, expected.flags);
    EXPECT_EQ(event.characters, expected.characters);
}

constexpr auto KeyDown = TapEvent::Type::KeyDown;
constexpr auto FlagsChanged = TapEvent::Type::FlagsChanged;

INSTANTIATE_TEST_SUITE_P(Keys, KeyTranslationTest,
    testing::Values(Translation { "letter", IBUS_KEY_a, 0, KeyDown, keys::Other, 0, QStringLiteral("a") },
        Translation {
            "shifted_letter", IBUS_KEY_A, IBUS_SHIFT_MASK, KeyDown, keys::Other, keys::ShiftMask, QStringLiteral("A") },
        Translation {
            "trigger", IBUS_KEY_colon, IBUS_SHIFT_MASK, KeyDown, keys::Other, keys::ShiftMask, QStringLiteral(":") },
        Translation {
            "caps_lock_is_no_flag", IBUS_KEY_A, IBUS_LOCK_MASK, KeyDown, keys::Other, 0, QStringLiteral("A") },
        Translation { "control_v", IBUS_KEY_v, IBUS_CONTROL_MASK, KeyDown, keys::V, keys::ControlMask, std::nullopt },
        Translation { "control_shift_v", IBUS_KEY_V, IBUS_CONTROL_MASK | IBUS_SHIFT_MASK, KeyDown, keys::V,
            keys::ControlMask | keys::ShiftMask, std::nullopt },
        Translation { "alt_letter", IBUS_KEY_e, IBUS_MOD1_MASK, KeyDown, keys::Other, keys::AltMask, std::nullopt },
        Translation {
            "super_as_mod4", IBUS_KEY_a, IBUS_MOD4_MASK, KeyDown, keys::Other, keys::SuperMask, std::nullopt },
        Translation {
            "super_as_gtk4_says_it", IBUS_KEY_a, IBUS_SUPER_MASK, KeyDown, keys::Other, keys::SuperMask, std::nullopt },
        Translation { "space", IBUS_KEY_space, 0, KeyDown, keys::Space, 0, QStringLiteral(" ") },
        Translation { "return", IBUS_KEY_Return, 0, KeyDown, keys::Return, 0, std::nullopt },
        Translation { "keypad_enter", IBUS_KEY_KP_Enter, 0, KeyDown, keys::Return, 0, std::nullopt },
        Translation {
            "shift_tab", IBUS_KEY_ISO_Left_Tab, IBUS_SHIFT_MASK, KeyDown, keys::Tab, keys::ShiftMask, std::nullopt },
        Translation { "backspace", IBUS_KEY_BackSpace, 0, KeyDown, keys::Delete, 0, std::nullopt },
        Translation { "escape", IBUS_KEY_Escape, 0, KeyDown, keys::Escape, 0, std::nullopt },
        Translation { "keypad_up", IBUS_KEY_KP_Up, 0, KeyDown, keys::Up, 0, std::nullopt },
        Translation {
            "keypad_digit_with_num_lock", IBUS_KEY_KP_1, IBUS_MOD2_MASK, KeyDown, keys::Other, 0, QStringLiteral("1") },
        Translation { "dead_key", IBUS_KEY_dead_acute, 0, KeyDown, keys::Other, 0, std::nullopt },
        Translation { "cyrillic", IBUS_KEY_Cyrillic_a, 0, KeyDown, keys::Other, 0, QStringLiteral("а") },
        Translation { "unicode_keysym", 0x0101f604, 0, KeyDown, keys::Other, 0, QStringLiteral("😄") },
        Translation { "shift", IBUS_KEY_Shift_L, 0, FlagsChanged, keys::Other, 0, std::nullopt },
        Translation { "altgr", IBUS_KEY_ISO_Level3_Shift, IBUS_SHIFT_MASK, FlagsChanged, keys::Other, keys::ShiftMask,
            std::nullopt },
        Translation { "caps_lock", IBUS_KEY_Caps_Lock, 0, FlagsChanged, keys::Other, 0, std::nullopt },
        Translation { "num_lock", IBUS_KEY_Num_Lock, 0, FlagsChanged, keys::Other, 0, std::nullopt }),
    test::caseName<Translation>);

} // namespace
} // namespace quorvel::ibus
