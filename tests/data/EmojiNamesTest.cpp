#include "data/EmojiNames.h"

#include "DataFixture.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(EmojiNames, TheFirstUiLanguageWithAFileChoosesItsShortestAvailableForm)
{
    test::DataFixture fixture;
    for (const char* locale : { "de", "zh", "zh-Hant", "no", "sr-Latn" })
        fixture.writeResource(QString::fromLatin1(locale) + QStringLiteral(".tsv"), "# words\n");
    const struct {
        QStringList languages;
        std::optional<QString> locale;
    } cases[] = {
        { { "de-AT", "de", "en-US" }, "de" },
        { { "de_AT" }, "de" },
        { { "xx-YY", "de-CH" }, "de" },
        { { "zh-Hant-TW", "zh-TW" }, "zh-Hant" },
        { { "zh-Hans-CN" }, "zh" },
        { { "nb-NO" }, "no" },
        { { "sr-Latn-RS" }, "sr-Latn" },
        { { "en-US", "de-DE" }, std::nullopt }, // English first: the built-in data itself
        { { "fr-FR" }, std::nullopt },
        { {}, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(emojiNames::localeFor(c.languages, fixture.resources()), c.locale)
            << c.languages.join(' ').toStdString();
}

TEST(EmojiNames, AFileIsReadWholeOrNotAtAll)
{
    test::DataFixture fixture;
    fixture.writeResource(QStringLiteral("good.tsv"),
        "# comment\n\xF0\x9F\x91\x8D\tDaumen hoch\tDaumen\tgut\n"
        "\xE2\xAD\x90\t\tStern\n\n");
    const Result<emojiNames::Table> good = emojiNames::read(QDir(fixture.resources()).filePath("good.tsv"));
    ASSERT_TRUE(good) << good.error().toStdString();
    EXPECT_EQ(good.value().size(), 2);
    EXPECT_EQ(good.value().value(QStringLiteral("👍")).name, QStringLiteral("Daumen hoch"));
    EXPECT_EQ(good.value().value(QStringLiteral("👍")).keywords, (QStringList { "Daumen", "gut" }));
    EXPECT_EQ(good.value().value(QStringLiteral("⭐")).keywords, QStringList { "Stern" });

    fixture.writeResource(QStringLiteral("bad.tsv"), "\xF0\x9F\x91\x8D\tDaumen hoch\nno name here\n");
    const Result<emojiNames::Table> bad = emojiNames::read(QDir(fixture.resources()).filePath("bad.tsv"));
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), QStringLiteral("line 2 holds no emoji and name"));
    EXPECT_FALSE(emojiNames::read(QDir(fixture.resources()).filePath("missing.tsv")));
}

TEST(EmojiNames, OnlyBuiltInEmojiTakeTheWordsAsChosenKeywords)
{
    const emojiNames::Table table {
        { QStringLiteral("⭐"), { QStringLiteral("étoile"), { QStringLiteral("étoile"), QStringLiteral("brillant") } } },
        { QStringLiteral("🔥"), { QStringLiteral("feu"), {} } },
    };
    Snippet star { "emoji_star", "star", "star", "⭐", { "gold", "night" }, "Travel", true, 1 };
    Snippet fire { "emoji_fire", "fire", "fire", "🔥", { "hot" }, "Travel", true, 0 };
    const Snippet kaomoji { "kaomoji_x", "Star", "kao_star", "⭐", { "x" }, "Kaomoji", true, -1 };
    const Snippet mine { "ABC", "my star", "mystar", "⭐", { "x" }, "Custom", false, -1 };
    const QList<Snippet> result = emojiNames::localised({ star, fire, kaomoji, mine }, table, true);
    EXPECT_EQ(result[0].name, QStringLiteral("étoile"));
    // One-word names first, then the keywords, each without its accents beside it, then the
    // English name; the emoji's own keywords follow, its tags still chosen.
    EXPECT_EQ(result[0].keywords, (QStringList { "étoile", "etoile", "brillant", "star", "gold", "night" }));
    EXPECT_EQ(result[0].tagCount, 5);
    EXPECT_EQ(result[1].keywords, (QStringList { "feu", "fire", "hot" }));
    EXPECT_EQ(result[1].tagCount, 2);
    EXPECT_EQ(result[2], kaomoji);
    EXPECT_EQ(result[3], mine);
    EXPECT_EQ(emojiNames::localised({ star }, table, false)[0].keywords,
        (QStringList { "étoile", "brillant", "star", "gold", "night" }));
}

} // namespace
} // namespace quorvel
