#include "data/SkinTones.h"

#include "base/Text.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

QString fromCodePoints(std::initializer_list<char32_t> codePoints)
{
    const std::u32string text(codePoints);
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

const QString kThumbsUp = fromCodePoints({ 0x1F44D });
const QString kLight = fromCodePoints({ 0x1F3FB });
const QString kDark = fromCodePoints({ 0x1F3FF });

TEST(SkinTones, ModifiersAreTheFiveFitzpatrickTypesLightFirst)
{
    const QStringList& modifiers = skinToneModifiers();
    ASSERT_EQ(modifiers.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(modifiers[i], fromCodePoints({ static_cast<char32_t>(0x1F3FB + i) }));
}

TEST(SkinTones, OnlyEmojiWithTonedFormsTakeATone)
{
    const struct {
        const char* what;
        QString text;
        bool takesTone;
    } cases[] = {
        { "thumbs up", kThumbsUp, true },
        { "waving hand", fromCodePoints({ 0x1F44B }), true },
        { "person shrugging", fromCodePoints({ 0x1F937 }), true },
        { "person", fromCodePoints({ 0x1F9D1 }), true },
        { "kiss, one code point", fromCodePoints({ 0x1F48F }), true },
        { "victory hand with variation selector", fromCodePoints({ 0x270C, 0xFE0F }), true },
        { "victory hand without it", fromCodePoints({ 0x270C }), true },
        { "technologist", fromCodePoints({ 0x1F9D1, 0x200D, 0x1F4BB }), true },
        { "woman shrugging", fromCodePoints({ 0x1F937, 0x200D, 0x2640, 0xFE0F }), true },
        { "woman shrugging without selector", fromCodePoints({ 0x1F937, 0x200D, 0x2640 }), true },
        { "people holding hands", fromCodePoints({ 0x1F9D1, 0x200D, 0x1F91D, 0x200D, 0x1F9D1 }), true },

        { "rocket", fromCodePoints({ 0x1F680 }), false },
        { "red heart", fromCodePoints({ 0x2764, 0xFE0F }), false },
        { "star", fromCodePoints({ 0x2B50 }), false },
        { "party popper", fromCodePoints({ 0x1F389 }), false },
        { "grinning face", fromCodePoints({ 0x1F600 }), false },
        { "flag", fromCodePoints({ 0x1F1E9, 0x1F1EA }), false },
        { "keycap", fromCodePoints({ 0x31, 0xFE0F, 0x20E3 }), false },
        // Each member is a base, but Unicode gives families no toned forms.
        { "family", fromCodePoints({ 0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467 }), false },
        { "family of two", fromCodePoints({ 0x1F469, 0x200D, 0x1F466 }), false },
        { "already toned", kThumbsUp + kLight, false },
        { "two thumbs", kThumbsUp + kThumbsUp, false },
        { "the modifier alone", kLight, false },
        { "letter", QStringLiteral("a"), false },
        { "empty", QString(), false },
        { "kaomoji", QStringLiteral("(╯°□°)╯︵ ┻━┻"), false },
        { "line break", QStringLiteral("\n"), false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(supportsSkinTone(c.text), c.takesTone) << c.what;
        if (!c.takesTone) {
            EXPECT_EQ(skinToneVariants(c.text), QStringList { c.text }) << c.what;
        }
    }
}

TEST(SkinTones, TheToneGoesAfterEachPersonOfTheSequence)
{
    const struct {
        const char* what;
        QString text;
        QString light; // the variant with the light modifier
    } cases[] = {
        { "thumbs up", kThumbsUp, kThumbsUp + kLight },
        { "victory hand: the tone replaces the variation selector", fromCodePoints({ 0x270C, 0xFE0F }),
            fromCodePoints({ 0x270C, 0x1F3FB }) },
        { "technologist", fromCodePoints({ 0x1F9D1, 0x200D, 0x1F4BB }),
            fromCodePoints({ 0x1F9D1, 0x1F3FB, 0x200D, 0x1F4BB }) },
        { "woman shrugging keeps the selector of the sign", fromCodePoints({ 0x1F937, 0x200D, 0x2640, 0xFE0F }),
            fromCodePoints({ 0x1F937, 0x1F3FB, 0x200D, 0x2640, 0xFE0F }) },
        { "woman golfing", fromCodePoints({ 0x1F3CC, 0xFE0F, 0x200D, 0x2640, 0xFE0F }),
            fromCodePoints({ 0x1F3CC, 0x1F3FB, 0x200D, 0x2640, 0xFE0F }) },
        { "man running facing right", fromCodePoints({ 0x1F3C3, 0x200D, 0x2642, 0xFE0F, 0x200D, 0x27A1, 0xFE0F }),
            fromCodePoints({ 0x1F3C3, 0x1F3FB, 0x200D, 0x2642, 0xFE0F, 0x200D, 0x27A1, 0xFE0F }) },
        { "people holding hands: both, not the handshake",
            fromCodePoints({ 0x1F9D1, 0x200D, 0x1F91D, 0x200D, 0x1F9D1 }),
            fromCodePoints({ 0x1F9D1, 0x1F3FB, 0x200D, 0x1F91D, 0x200D, 0x1F9D1, 0x1F3FB }) },
        { "kiss: both people", fromCodePoints({ 0x1F469, 0x200D, 0x2764, 0xFE0F, 0x200D, 0x1F48B, 0x200D, 0x1F468 }),
            fromCodePoints({ 0x1F469, 0x1F3FB, 0x200D, 0x2764, 0xFE0F, 0x200D, 0x1F48B, 0x200D, 0x1F468, 0x1F3FB }) },
    };
    for (const auto& c : cases) {
        const QStringList variants = skinToneVariants(c.text);
        ASSERT_EQ(variants.size(), 6) << c.what;
        EXPECT_EQ(variants[0], c.text) << c.what << ": the untoned form comes first";
        EXPECT_EQ(variants[1], c.light) << c.what;
        QString dark = c.light;
        dark.replace(kLight, kDark);
        EXPECT_EQ(variants[5], dark) << c.what << ": the same places, the darkest tone last";
        for (const QString& variant : variants)
            EXPECT_EQ(text::graphemeCount(variant), 1) << c.what;
    }
}

} // namespace
} // namespace quorvel
