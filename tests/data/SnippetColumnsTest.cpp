#include "data/SnippetColumns.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Every kind of text the compact form keeps apart: Latin-1 (one byte a unit) and beyond it
// (two), a lone surrogate, empty texts, a name equal to its trigger or not, a category
// repeated, no keywords, and the built-in fields.
QList<Snippet> mixed()
{
    const QString lone = QString(QChar(0xD83D)) + QStringLiteral("x");
    return {
        Snippet { QStringLiteral("A1"), QStringLiteral("sig"), QStringLiteral("sig"), QStringLiteral("Best,\nAnn"),
            { QStringLiteral("mail"), QStringLiteral("café") }, QStringLiteral("Custom"), false },
        Snippet { QStringLiteral("Ä2"), QStringLiteral("Пока"), QStringLiteral("bye"), QStringLiteral("👋 ¯\\_(ツ)_/¯"),
            {}, QStringLiteral("Custom"), false },
        Snippet { QString(), QString(), QString(), QString(), { QString(), lone }, QString(), false },
        Snippet { QStringLiteral("emoji_wave"), QStringLiteral("waving hand"), QStringLiteral("wave"),
            QStringLiteral("👋"), { QStringLiteral("hello") }, QStringLiteral("People"), true, 1 },
    };
}

TEST(SnippetColumns, GivesBackEverySnippetAsItWasGiven)
{
    const QList<Snippet> snippets = mixed();
    const SnippetColumns columns = SnippetColumns::of(snippets);
    ASSERT_EQ(columns.size(), snippets.size());
    for (qsizetype i = 0; i < snippets.size(); ++i) {
        EXPECT_EQ(columns.at(i), snippets[i]) << i;
        EXPECT_EQ(columns.id(i), snippets[i].id) << i;
        EXPECT_EQ(columns.trigger(i), snippets[i].trigger) << i;
    }
    EXPECT_EQ(columns.toList(), snippets);
    EXPECT_EQ(columns, snippets);
    QList<Snippet> iterated;
    for (const Snippet& snippet : columns)
        iterated.append(snippet);
    EXPECT_EQ(iterated, snippets);
    EXPECT_TRUE(SnippetColumns().isEmpty());
    EXPECT_EQ(SnippetColumns(), QList<Snippet> {});
}

TEST(SnippetColumns, RowsCopiedFromAnotherListEqualTheOriginals)
{
    const SnippetColumns original = SnippetColumns::of(mixed());
    SnippetColumns::Builder reversed;
    for (qsizetype i = original.size() - 1; i >= 0; --i)
        reversed.append(original, i);
    const SnippetColumns copy = reversed.finish();
    for (qsizetype i = 0; i < original.size(); ++i)
        EXPECT_EQ(copy.at(original.size() - 1 - i), original.at(i)) << i;

    SnippetColumns::Builder extended(original);
    const Snippet added { QStringLiteral("B3"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("y"), {},
        QStringLiteral("Custom"), false };
    extended.append(added);
    EXPECT_EQ(extended.finish(), mixed() + QList<Snippet> { added });
}

TEST(SnippetColumns, ComparesRowByRow)
{
    const SnippetColumns columns = SnippetColumns::of(mixed());
    EXPECT_EQ(columns, SnippetColumns::of(mixed())); // not the same buffer
    for (int field = 0; field < 8; ++field) {
        QList<Snippet> changed = mixed();
        Snippet& s = changed[1];
        switch (field) {
        case 0:
            s.id += u'!';
            break;
        case 1:
            s.name = s.trigger;
            break;
        case 2:
            s.trigger = QStringLiteral("byé");
            break;
        case 3:
            s.replacement.chop(1);
            break;
        case 4:
            s.keywords.append(QString());
            break;
        case 5:
            s.category = QStringLiteral("custom");
            break;
        case 6:
            s.isBuiltIn = true;
            break;
        case 7:
            s.tagCount = 0;
            break;
        }
        EXPECT_FALSE(columns == SnippetColumns::of(changed)) << field;
        EXPECT_FALSE(columns == changed) << field;
    }
    EXPECT_FALSE(columns == SnippetColumns::of(mixed().mid(1)));
}

TEST(SnippetColumns, FindsAnIdWhateverItsCharacters)
{
    const SnippetColumns columns = SnippetColumns::of(mixed());
    EXPECT_EQ(columns.indexOfId(QStringLiteral("A1")), 0);
    EXPECT_EQ(columns.indexOfId(QStringLiteral("Ä2")), 1);
    EXPECT_EQ(columns.indexOfId(QString()), 2);
    EXPECT_EQ(columns.indexOfId(QStringLiteral("emoji_wave")), 3);
    EXPECT_EQ(columns.indexOfId(QStringLiteral("A")), -1);
    EXPECT_EQ(columns.indexOfId(QStringLiteral("a1")), -1);
}

TEST(SnippetColumns, ReadsTriggersIntoOneString)
{
    const SnippetColumns columns = SnippetColumns::of(mixed());
    QString trigger = QStringLiteral("something much longer than any trigger");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        columns.readTrigger(i, trigger);
        EXPECT_EQ(trigger, mixed()[i].trigger) << i;
    }
}

} // namespace
} // namespace quorvel
