#include "data/SkinToneChoices.h"

#include "data/SkinTones.h"
#include "platform/fake/FakeUserDefaults.h"
#include "preferences/Preferences.h"

#include <gtest/gtest.h>
#include <optional>

namespace quorvel {
namespace {

const QString kThumbsUp = QStringLiteral("👍");
const QString kWave = QStringLiteral("👋");
const QString kVictory = QStringLiteral("✌️");
const QString kHoldingHands = QStringLiteral("🧑‍🤝‍🧑");

class SkinToneChoicesTest : public testing::Test {
protected:
    static Snippet entry(const QString& replacement)
    {
        Snippet snippet;
        snippet.replacement = replacement;
        return snippet;
    }

    fake::FakeUserDefaults defaults;
    Preferences preferences { defaults };
    SkinToneChoices choices { defaults };
};

TEST_F(SkinToneChoicesTest, TheToneLastPickedForAnEmojiWinsOverTheDefault)
{
    struct Picked {
        QString emoji;
        SkinTone tone;
    };
    const struct {
        const char* what;
        SkinTone defaultTone;
        std::optional<Picked> picked;
        QString replacement;
        QString offered;
    } cases[] = {
        { "nothing chosen", SkinTone::None, std::nullopt, kThumbsUp, kThumbsUp },
        { "the default", SkinTone::Medium, std::nullopt, kThumbsUp, QStringLiteral("👍🏽") },
        { "a pick over the default", SkinTone::Medium, Picked { kThumbsUp, SkinTone::Dark }, kThumbsUp,
            QStringLiteral("👍🏿") },
        { "the plain form picked", SkinTone::Medium, Picked { kThumbsUp, SkinTone::None }, kThumbsUp, kThumbsUp },
        { "a pick for another emoji", SkinTone::Medium, Picked { kWave, SkinTone::Dark }, kThumbsUp,
            QStringLiteral("👍🏽") },
        { "with or without variation selector", SkinTone::None, Picked { QStringLiteral("✌"), SkinTone::Light },
            kVictory, QStringLiteral("✌🏻") },
        { "two people", SkinTone::Dark, std::nullopt, kHoldingHands, QStringLiteral("🧑🏿‍🤝‍🧑🏿") },
        { "an emoji without toned forms", SkinTone::Medium, std::nullopt, QStringLiteral("😄"), QStringLiteral("😄") },
        { "a pick stored for one", SkinTone::None, Picked { QStringLiteral("🐱"), SkinTone::Dark }, QStringLiteral("🐱"),
            QStringLiteral("🐱") },
        { "an emoji that has its tone", SkinTone::Dark, std::nullopt, QStringLiteral("👍🏻"),
            QStringLiteral("👍🏻") },
        { "a kaomoji", SkinTone::Medium, std::nullopt, QStringLiteral("¯\\_(ツ)_/¯"), QStringLiteral("¯\\_(ツ)_/¯") },
        { "a text snippet", SkinTone::Medium, std::nullopt, QStringLiteral("Best regards"),
            QStringLiteral("Best regards") },
    };
    for (const auto& c : cases) {
        defaults.remove(prefkeys::PickedSkinTones);
        preferences.setDefaultSkinTone(c.defaultTone);
        if (c.picked)
            preferences.setPickedSkinTone(c.picked->emoji, c.picked->tone);
        EXPECT_EQ(choices.offered(c.replacement), c.offered) << c.what;
        EXPECT_EQ(choices.offeredReplacements({ entry(c.replacement) }), QStringList { c.offered }) << c.what;
        // The row starts with what Return would insert and holds every form once.
        const QStringList row = choices.variants(c.replacement);
        EXPECT_EQ(row.value(0), c.offered) << c.what;
        QStringList sorted = row;
        QStringList all = skinToneVariants(c.replacement);
        sorted.sort();
        all.sort();
        EXPECT_EQ(sorted, all) << c.what;
    }
}

TEST_F(SkinToneChoicesTest, TheRowKeepsTheOtherFormsInTheirOrder)
{
    preferences.setDefaultSkinTone(SkinTone::Medium);
    EXPECT_EQ(choices.variants(kThumbsUp),
        (QStringList { QStringLiteral("👍🏽"), kThumbsUp, QStringLiteral("👍🏻"), QStringLiteral("👍🏼"),
            QStringLiteral("👍🏾"), QStringLiteral("👍🏿") }));
}

// Each row of a result list gets its own emoji's tone, whatever stands between them.
TEST_F(SkinToneChoicesTest, EveryRowOfAResultListGetsItsOwnTone)
{
    preferences.setDefaultSkinTone(SkinTone::Light);
    preferences.setPickedSkinTone(kWave, SkinTone::Dark);
    preferences.setPickedSkinTone(kThumbsUp, SkinTone::None);
    EXPECT_EQ(choices.offeredReplacements({ entry(QStringLiteral("😄")), entry(kWave), entry(QStringLiteral("(ツ)")),
                  entry(kThumbsUp), entry(QStringLiteral("✋")) }),
        (QStringList { QStringLiteral("😄"), QStringLiteral("👋🏿"), QStringLiteral("(ツ)"), kThumbsUp,
            QStringLiteral("✋🏻") }));
    EXPECT_EQ(choices.offeredReplacements({}), QStringList());
}

TEST_F(SkinToneChoicesTest, APickedFormIsOfferedFromThenOn)
{
    preferences.setDefaultSkinTone(SkinTone::Light);
    choices.remember(kThumbsUp, QStringLiteral("👍🏾"));
    EXPECT_EQ(choices.offered(kThumbsUp), QStringLiteral("👍🏾"));
    EXPECT_EQ(choices.offered(kWave), QStringLiteral("👋🏻")) << "other emoji keep the default";

    // The plain form is a choice of its own: the default no longer applies to this emoji.
    choices.remember(kThumbsUp, kThumbsUp);
    EXPECT_EQ(choices.offered(kThumbsUp), kThumbsUp);
    EXPECT_EQ(preferences.pickedSkinTone(kThumbsUp), SkinTone::None);

    choices.remember(kVictory, QStringLiteral("✌🏼"));
    EXPECT_EQ(preferences.pickedSkinTone(QStringLiteral("✌")), SkinTone::MediumLight);
}

TEST_F(SkinToneChoicesTest, TextsThatAreNotAFormOfTheEntryAreNotRemembered)
{
    const int writes = defaults.writeCount();
    const std::pair<QString, QString> cases[] = {
        { kThumbsUp, QStringLiteral("👎🏽") },
        { kThumbsUp, QStringLiteral("👍🏽👍🏽") },
        { QStringLiteral("😄"), QStringLiteral("😄") },
        { QStringLiteral("¯\\_(ツ)_/¯"), QStringLiteral("¯\\_(ツ)_/¯") },
    };
    for (const auto& [replacement, variant] : cases)
        choices.remember(replacement, variant);
    EXPECT_EQ(defaults.writeCount(), writes);
}

} // namespace
} // namespace quorvel
