#include "app/DesktopFixture.h"
#include "platform/KeyCodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

// A German user: the popup offers 👍 for its German name and shows that name, and the
// English shortcode still works.
class LocalisedEmojiFlowTest : public testing::Test, protected test::DesktopFixture {
protected:
    LocalisedEmojiFlowTest()
    {
        QDir(resources.path()).mkpath(QStringLiteral("emoji-names"));
        QFile names(QDir(resources.path()).filePath(QStringLiteral("emoji-names/de.tsv")));
        if (names.open(QIODevice::WriteOnly))
            names.write("# de\n\xF0\x9F\x91\x8D\tDaumen hoch\tDaumen\tgut\n");
        names.close();
        delegate->snippetStore().localiseEmoji({ QStringLiteral("de-AT"), QStringLiteral("de") });
        launch();
    }

    QStringList shownNames()
    {
        QStringList names;
        for (const Snippet& s : viewModel().results())
            names.append(s.name);
        return names;
    }

    test::LogCapture log;
};

TEST_F(LocalisedEmojiFlowTest, TheGermanNameFindsTheEmojiAndIsShown)
{
    for (const char* typed : { ":daumen", ":Daumen_h", ":thumbsup" }) {
        field->setValue(QStringLiteral("Hi "));
        desktop.typeText(QString::fromUtf8(typed));
        ASSERT_TRUE(popupShown()) << typed;
        EXPECT_EQ(shownNames(), QStringList { QStringLiteral("Daumen hoch") }) << typed;
        desktop.pressKey(keys::Return);
        desktop.advance(100ms);
        EXPECT_EQ(field->value(), QStringLiteral("Hi 👍")) << typed;
    }
}

} // namespace
} // namespace quorvel
