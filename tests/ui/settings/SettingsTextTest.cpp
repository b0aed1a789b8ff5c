#include "ui/settings/SettingsText.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace settingsText;

TEST(SettingsText, TriggerKeepsLettersNumbersUnderscoreAndHyphen)
{
    const struct {
        QString typed;
        QString kept;
    } cases[] = {
        { QStringLiteral("my shrug!"), QStringLiteral("myshrug") },
        { QStringLiteral("café_2-x"), QStringLiteral("café_2-x") },
        { QStringLiteral("Shrug"), QStringLiteral("Shrug") }, // case stays
        { QStringLiteral("ÆØÅ日本語ру"), QStringLiteral("ÆØÅ日本語ру") }, // non-Latin letters
        { QStringLiteral("cafe\u0301"), QStringLiteral("cafe\u0301") }, // a combining accent stays with its letter
        { QStringLiteral("x\U0001D49Cy"), QStringLiteral("x\U0001D49Cy") }, // a letter outside the BMP
        { QStringLiteral("a😀b🇩🇪c"), QStringLiteral("abc") }, // emoji are symbols
        { QStringLiteral("٣²½"), QStringLiteral("٣²½") }, // numbers of every kind
        { QStringLiteral("a.b/c:d;e"), QStringLiteral("abcde") },
        { QStringLiteral(" \t\n"), QString() },
        { QString(), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(filteredTrigger(c.typed), c.kept) << c.typed.toStdString();
}

TEST(SettingsText, KeywordsSplitAtCommasAndTrimSpacesAndTabs)
{
    const struct {
        QString typed;
        QStringList keywords;
    } cases[] = {
        { QStringLiteral(" a, ,b ,, c "), { "a", "b", "c" } },
        { QStringLiteral("whatever, idk"), { "whatever", "idk" } },
        { QStringLiteral("\tx\t,y"), { "x", "y" } },
        { QStringLiteral("two words, a b"), { "two words", "a b" } },
        { QStringLiteral("dup, dup"), { "dup", "dup" } },
        { QStringLiteral(",,,"), {} },
        { QString(), {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitKeywords(c.typed), c.keywords) << c.typed.toStdString();
    EXPECT_EQ(joinKeywords({ "x", "y" }), u"x, y");
    EXPECT_EQ(splitKeywords(joinKeywords({ "x", "y z" })), (QStringList { "x", "y z" }));
}

TEST(SettingsText, TrimmingTakesOnlySpacesAndTabs)
{
    EXPECT_EQ(trimmedSpacesAndTabs(QStringLiteral("  com.example.app  ")), u"com.example.app");
    EXPECT_EQ(trimmedSpacesAndTabs(QStringLiteral("\t a b \t")), u"a b");
    EXPECT_EQ(trimmedSpacesAndTabs(QStringLiteral("\nx\n")), u"\nx\n");
    EXPECT_EQ(trimmedSpacesAndTabs(QStringLiteral("   ")), u"");
}

TEST(SettingsText, AnExcerptIsTheFirstLineCutAtWholeCharacters)
{
    const struct {
        QString text;
        QString excerpt;
    } cases[] = {
        { QStringLiteral("abc"), QStringLiteral("abc") },
        { QStringLiteral("ab\nline two"), QStringLiteral("ab…") },
        { QStringLiteral("abcdef"), QStringLiteral("abcd…") },
        { QStringLiteral("abcd"), QStringLiteral("abcd") }, // exactly the limit: nothing left out
        { QStringLiteral("👍🏽👍🏽👍🏽👍🏽👍🏽"),
            QStringLiteral("👍🏽👍🏽👍🏽👍🏽…") }, // a tone stays with its emoji
        { QString(), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(excerpt(c.text, 4), c.excerpt) << c.text.toStdString();
}

} // namespace
} // namespace quorvel
