#include "data/Snippet.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>
#include <unordered_set>

namespace quorvel {
namespace {

Snippet sample()
{
    return Snippet { QStringLiteral("id-1"), QStringLiteral("Wave"), QStringLiteral("wave"), QStringLiteral("👋"),
        { QStringLiteral("hello"), QStringLiteral("bye") }, QStringLiteral("People"), false };
}

TEST(Snippet, EveryFieldTakesPartInEqualityAndHash)
{
    const Snippet base = sample();
    const std::function<void(Snippet&)> changes[] = {
        [](Snippet& s) { s.id += u'x'; },
        [](Snippet& s) { s.name += u'x'; },
        [](Snippet& s) { s.trigger += u'x'; },
        [](Snippet& s) { s.replacement += u'x'; },
        [](Snippet& s) { s.keywords.append(QStringLiteral("x")); },
        [](Snippet& s) { s.keywords.swapItemsAt(0, 1); }, // order matters
        [](Snippet& s) { s.category += u'x'; },
        [](Snippet& s) { s.isBuiltIn = true; },
    };
    for (const auto& change : changes) {
        Snippet other = base;
        change(other);
        EXPECT_NE(other, base);
        EXPECT_NE(qHash(other), qHash(base));
    }
    EXPECT_EQ(sample(), base);
    EXPECT_EQ(qHash(sample()), qHash(base));
    EXPECT_EQ(std::hash<Snippet> {}(base), qHash(base));
}

TEST(Snippet, KeywordBoundariesArePartOfTheHash)
{
    Snippet joined = sample();
    joined.keywords = { QStringLiteral("ab") };
    Snippet split = sample();
    split.keywords = { QStringLiteral("a"), QStringLiteral("b") };
    EXPECT_NE(qHash(joined), qHash(split));
}

TEST(Snippet, WorksAsKeyOfBothHashContainers)
{
    QSet<Snippet> qtSet { sample(), sample() };
    std::unordered_set<Snippet> stdSet { sample(), sample() };
    EXPECT_EQ(qtSet.size(), 1);
    EXPECT_EQ(stdSet.size(), 1u);
}

TEST(Snippet, DataFileRecordsBecomeBuiltInSnippetsWithPrefixedIds)
{
    const EmojiData record { QStringLiteral("waving hand"), QStringLiteral("wave"), QStringLiteral("👋"), {},
        QStringLiteral("People & Body") };
    const Snippet emoji = snippetFromEmojiData(record, kEmojiIdPrefix);
    EXPECT_EQ(emoji,
        (Snippet { QStringLiteral("emoji_wave"), record.name, record.trigger, record.replacement, {}, record.category,
            true }));
    EXPECT_EQ(snippetFromEmojiData(record, kKaomojiIdPrefix).id, QStringLiteral("kaomoji_wave"));
}

TEST(Snippet, ImportedRecordsGetAFreshUpperCaseUuidAndAreNeverBuiltIn)
{
    Snippet record = sample();
    record.isBuiltIn = true;
    const Snippet first = importedSnippet(record);
    const Snippet second = importedSnippet(record);

    static const QRegularExpression uuidV4(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    EXPECT_TRUE(uuidV4.match(first.id).hasMatch()) << first.id.toStdString();
    EXPECT_NE(first.id, second.id);
    EXPECT_FALSE(first.isBuiltIn);
    Snippet expected = record;
    expected.id = first.id;
    expected.isBuiltIn = false;
    EXPECT_EQ(first, expected);
}

} // namespace
} // namespace quorvel
