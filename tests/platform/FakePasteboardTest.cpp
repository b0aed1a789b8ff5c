#include "platform/fake/FakePasteboard.h"

#include <gtest/gtest.h>

using namespace quorvel;
using namespace quorvel::fake;

namespace {

const QString kHtml = QStringLiteral("text/html");

// A borrowed clipboard can be saved type by type and written back as it was; every change,
// ours or another application's, counts and is kept in the history.
TEST(FakePasteboardTest, ContentsRoundTripAndEveryChangeCounts)
{
    FakePasteboard pasteboard;
    const std::vector<PasteboardItem> user { { kHtml, "<b>x</b>" }, { kPlainTextType, "x" } };
    pasteboard.simulateOtherApplicationWrite(user);
    ASSERT_EQ(pasteboard.types(), QStringList({ kHtml, kPlainTextType }));

    std::vector<PasteboardItem> saved;
    const QStringList types = pasteboard.types().value_or(QStringList());
    for (const QString& type : types)
        saved.push_back({ type, pasteboard.data(type).value_or(QByteArray()) });
    pasteboard.writeString(QStringLiteral("😄"), true);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("😄"));
    EXPECT_FALSE(pasteboard.data(kHtml).has_value());
    EXPECT_TRUE(pasteboard.isTransient());
    pasteboard.write(saved);

    EXPECT_EQ(pasteboard.items(), user);
    EXPECT_FALSE(pasteboard.isTransient());
    EXPECT_EQ(pasteboard.changeCount(), 3);
    ASSERT_EQ(pasteboard.history().size(), 3u);
    EXPECT_TRUE(pasteboard.history()[0].byOtherApplication);
    EXPECT_TRUE(pasteboard.history()[1].transient);
    EXPECT_FALSE(pasteboard.history()[2].byOtherApplication);
}

TEST(FakePasteboardTest, UnavailableDataStaysListed)
{
    FakePasteboard pasteboard;
    pasteboard.simulateOtherApplicationWriteString(QStringLiteral("secret"));
    pasteboard.setDataUnavailable(kPlainTextType);
    EXPECT_EQ(pasteboard.types(), QStringList({ kPlainTextType }));
    EXPECT_FALSE(pasteboard.data(kPlainTextType).has_value());
    EXPECT_FALSE(pasteboard.string().has_value());

    pasteboard.setTypesUnavailable(true);
    EXPECT_FALSE(pasteboard.types().has_value());
}

} // namespace
