#include "base/Text.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {
struct GraphemeCase {
    const char16_t* text;
    qsizetype count;
    const char16_t* first;
    const char16_t* withoutLast;
};

class GraphemeTest : public testing::TestWithParam<GraphemeCase> {};

TEST_P(GraphemeTest, CountsFirstAndLastAreUserPerceivedCharacters)
{
    const GraphemeCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(text::graphemeCount(text), c.count);
    EXPECT_EQ(text::firstGrapheme(text), QString::fromUtf16(c.first));
    EXPECT_EQ(text::withoutLastGrapheme(text), QString::fromUtf16(c.withoutLast));
    EXPECT_EQ(text::graphemes(text).size(), c.count);
}

INSTANTIATE_TEST_SUITE_P(Texts, GraphemeTest,
    testing::Values(GraphemeCase{u"", 0, u"", u""}, GraphemeCase{u"smile", 5, u"s", u"smil"},
        GraphemeCase{u"e\u0301t\u00e9", 3, u"e\u0301", u"e\u0301t"},        // combining accent
        GraphemeCase{u"\U0001F44D\U0001F3FD!", 2, u"\U0001F44D\U0001F3FD", u"\U0001F44D\U0001F3FD"}, // toned emoji
        GraphemeCase{u"\U0001F1E9\U0001F1EAx", 2, u"\U0001F1E9\U0001F1EA", u"\U0001F1E9\U0001F1EA"}, // flag
        GraphemeCase{u"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1,
            u"\U0001F468\u200D\U0001F469\u200D\U0001F467", u""},          // ZWJ family
        GraphemeCase{u"a\r\nb", 3, u"a", u"a\r\n"}, GraphemeCase{u"ab\r\n", 3, u"a", u"ab"},
        GraphemeCase{u"ae\u0301", 2, u"a", u"a"}, GraphemeCase{u"\r\n", 1, u"\r\n", u""}));
} // namespace
