#include "platform/common/InputSourceList.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using Entries = QList<InputSourceEntry>;

TEST(InputSourceListTest, ReadsWhatGsettingsPrints)
{
    const struct {
        const char* text;
        Entries expected;
    } cases[] = {
        { "@a(ss) []", {} },
        { "[]", {} },
        { "[('xkb', 'us')]", { { "xkb", "us" } } },
        { "[('xkb', 'us'), ('ibus', 'quorvel')]\n", { { "xkb", "us" }, { "ibus", "quorvel" } } },
        { "[('xkb','de+nodeadkeys'),('ibus',\"it's\")]", { { "xkb", "de+nodeadkeys" }, { "ibus", "it's" } } },
        { R"([('ibus', 'a\'b\\c'), ('ibus', '\u00e9')])", { { "ibus", "a'b\\c" }, { "ibus", "é" } } },
    };
    for (const auto& c : cases) {
        const std::optional<Entries> parsed = InputSourceList::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(InputSourceListTest, AnythingButAListOfPairsIsRefused)
{
    for (const char* text :
        { "", "@as []", "['xkb']", "[('xkb')]", "[('xkb', 'us', 'x')]", "[('xkb', 'us')", "[('xkb', 'us'),]",
            "[('xkb', 'us')] trailing", "[('xkb', 'us)]", "[('xkb', us)]", R"([('ibus', '\u00')])" })
        EXPECT_FALSE(InputSourceList::parse(QString::fromUtf8(text))) << text;
}

TEST(InputSourceListTest, PrintsWhatItReadsBack)
{
    EXPECT_EQ(InputSourceList::print({}), "@a(ss) []");
    const Entries entries { { "xkb", "us" }, { "ibus", "it's \\ odd" }, { "ibus", "quorvel" } };
    const QString printed = InputSourceList::print(entries);
    EXPECT_EQ(printed, R"([('xkb', 'us'), ('ibus', 'it\'s \\ odd'), ('ibus', 'quorvel')])");
    EXPECT_EQ(InputSourceList::parse(printed), entries);
}

} // namespace
} // namespace quorvel
