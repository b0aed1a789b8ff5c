#include "input/KeyChordText.h"

#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(KeyChordTextTest, PortableTextNamesTheKeysymAndTheModifiers)
{
    const struct {
        const char* text;
        std::optional<KeyChord> chord;
    } cases[] = {
        { "Meta+.", KeyChord { 0x2e, keys::SuperMask } },
        { "Ctrl+Alt+E", KeyChord { 0x65, keys::ControlMask | keys::AltMask } }, // the key's small letter
        { "shift+ctrl+e", KeyChord { 0x65, keys::ShiftMask | keys::ControlMask } },
        { "Ctrl++", KeyChord { 0x2b, keys::ControlMask } },
        { "Meta+Space", KeyChord { 0x20, keys::SuperMask } },
        { "F12", KeyChord { 0xffc9, 0 } },
        { "Alt+F1", KeyChord { 0xffbe, keys::AltMask } },
        { "Meta+Ä", KeyChord { 0xe4, keys::SuperMask } },
        { "Ctrl+Й", KeyChord { 0x1000439, keys::ControlMask } },
        { "", std::nullopt },
        { "Ctrl+K, Ctrl+E", std::nullopt },
        { "Hyper+E", std::nullopt },
        { "Ctrl+", std::nullopt },
        { "+E", std::nullopt },
        { "Meta+NoSuchKey", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(keychord::fromPortableText(QString::fromUtf8(c.text)), c.chord) << c.text;
}

} // namespace
} // namespace quorvel
