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

// The segmentation the test relies on: each of these is one user-perceived character.
TEST(SkinTones, MultiCodePointEmojiCountAsOneCharacter)
{
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        { "flag of two regional indicators", fromCodePoints({ 0x1F1E9, 0x1F1EA }) },
        { "ZWJ family", fromCodePoints({ 0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467 }) },
        { "toned thumbs-up", kThumbsUp + kLight },
        { "keycap", fromCodePoints({ 0x31, 0xFE0F, 0x20E3 }) },
        { "heart with variation selector", fromCodePoints({ 0x2764, 0xFE0F }) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::graphemeCount(c.text), 1) << c.what;
        EXPECT_TRUE(supportsSkinTone(c.text)) << c.what;
    }
}

TEST(SkinTones, ModifiersAreTheFiveFitzpatrickTypesLightFirst)
{
    const QStringList& modifiers = skinToneModifiers();
    ASSERT_EQ(modifiers.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(modifiers[i], fromCodePoints({ static_cast<char32_t>(0x1F3FB + i) }));
}

TEST(SkinTones, SingleEmojiGetsItselfThenFiveTones)
{
    const QStringList variants = skinToneVariants(kThumbsUp);
    ASSERT_EQ(variants.size(), 6);
    EXPECT_EQ(variants[0], kThumbsUp);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(variants[i + 1], kThumbsUp + skinToneModifiers()[i]);
}

TEST(SkinTones, TonedEmojiGetsASecondModifierAfterTheFirst)
{
    const QString toned = kThumbsUp + kLight;
    const QStringList variants = skinToneVariants(toned);
    ASSERT_EQ(variants.size(), 6);
    EXPECT_EQ(variants[0], toned);
    EXPECT_EQ(variants[5], toned + kDark);
}

TEST(SkinTones, TextsThatAreNotOneCharacterAreOfferedAlone)
{
    const QString cases[] = {
        QString(),
        QStringLiteral("ab"),
        QStringLiteral("(╯°□°)╯︵ ┻━┻"),
        kThumbsUp + kThumbsUp,
        QStringLiteral("\n"), // a modifier after a control starts a new character
        QStringLiteral("\r\n"),
    };
    for (const QString& text : cases) {
        EXPECT_FALSE(supportsSkinTone(text)) << text.toStdString();
        EXPECT_EQ(skinToneVariants(text), QStringList { text }) << text.toStdString();
    }
}

TEST(SkinTones, AnySingleCharacterTakesAModifier)
{
    // The test admits every one-character text that a modifier extends, letters included.
    EXPECT_TRUE(supportsSkinTone(QStringLiteral("a")));
    EXPECT_TRUE(supportsSkinTone(fromCodePoints({ 0x1F600 })));
}

} // namespace
} // namespace quorvel
