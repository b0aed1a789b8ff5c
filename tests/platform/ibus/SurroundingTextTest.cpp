#include "platform/ibus/SurroundingText.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace quorvel::ibus {
namespace {

// Where the caret stands: characters for GTK, UTF-16 units for Qt. An emoji outside the first
// plane is one of the former and two of the latter.
TEST(SurroundingTextTest, TheTextBeforeTheCaretInTheApplicationsOwnUnits)
{
    const QString text = QStringLiteral("hi 😄 there");
    EXPECT_EQ(textBefore(text, 4, false), QStringLiteral("hi 😄"));
    EXPECT_EQ(textBefore(text, 5, true), QStringLiteral("hi 😄"));
    EXPECT_EQ(textBefore(text, 99, false), text) << "a caret past the end stands at the end";
}

TEST(SurroundingTextTest, TheInsertedTextMustEndWhatStandsBeforeTheCaret)
{
    const struct {
        const char* name;
        QString before;
        QString inserted;
        bool ends;
    } cases[] = {
        { "whole", QStringLiteral("hi 😄"), QStringLiteral("😄"), true },
        { "changed since", QStringLiteral("hi 😄!"), QStringLiteral("😄"), false },
        { "last line of a text view", QStringLiteral("Town"), QStringLiteral("Jane\nTown"), true },
        { "a line that is not the last one", QStringLiteral("own"), QStringLiteral("Jane\nTown"), false },
        { "an empty line after it", QString(), QStringLiteral("Jane\n"), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(endsWithInserted(c.before, c.inserted), c.ends) << c.name;
}

} // namespace
} // namespace quorvel::ibus
