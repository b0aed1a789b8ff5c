#include "app/DesktopFixture.h"
#include "data/SkinTones.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

const QString kSmile = QStringLiteral("😄");
const QString kThumbsUp = QStringLiteral("👍");

// The program with an input method serving a field of its own: the keys go through the
// channel's callback first, the typed shortcode is held as the composition, and the field
// holds only what was committed or passed through.
class InputMethodFlowTest : public testing::Test, protected test::DesktopFixture {
protected:
    InputMethodFlowTest()
        : DesktopFixture(true)
    {
        launch();
        focusField({});
    }

    fake::FakeInputMethod& im() { return desktop.inputMethod(); }
    void focusField(FieldKind kind, std::optional<Rect> caret = std::nullopt)
    {
        im().focusField({ QStringLiteral("org.example.Writer"), kind, caret, {} });
    }
    void focusField(std::optional<Rect> caret) { focusField(FieldKind::Plain, caret); }
    QString text() { return im().field().text; }
};

TEST_F(InputMethodFlowTest, TheShortcodeIsAComposedTextUntilConfirmed)
{
    im().typeText(QStringLiteral("hello :smi"));
    EXPECT_EQ(text(), QStringLiteral("hello "));
    EXPECT_EQ(im().composition(), QStringLiteral(":smi"));
    EXPECT_TRUE(popupShown());

    EXPECT_TRUE(im().pressKey(keys::Return));
    EXPECT_EQ(text(), QStringLiteral("hello ") + kSmile);
    EXPECT_EQ(im().composition(), QString());
    EXPECT_TRUE(im().passedKeys().empty()) << "the confirming Return never reaches the field";
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(uses(QStringLiteral("smile")), 1);
}

TEST_F(InputMethodFlowTest, EveryConfirmingKeyCommitsTheReplacementAlone)
{
    const struct {
        const char* name;
        int64_t keyCode;
        std::optional<QString> characters;
    } cases[] = {
        { "Return", keys::Return, QStringLiteral("\r") },
        { "Tab", keys::Tab, QStringLiteral("\t") },
        { "SecondTrigger", keys::Other, QStringLiteral(":") },
    };
    for (const auto& c : cases) {
        focusField({});
        im().typeText(QStringLiteral("a :smile"));
        EXPECT_TRUE(im().pressKey(c.keyCode, 0, c.characters)) << c.name;
        EXPECT_EQ(text(), QStringLiteral("a ") + kSmile) << c.name;
        EXPECT_TRUE(im().passedKeys().empty()) << c.name;
    }
}

// Without a pick the field ends up as if no input method had been there.
TEST_F(InputMethodFlowTest, AnEntryEndedWithoutAPickLeavesWhatWasTypedAndTheKey)
{
    const struct {
        const char* name;
        QString typed;
        int64_t keyCode;
        uint64_t flags;
        std::optional<QString> characters;
        QString expected;
        bool keyPassed;
    } cases[] = {
        { "Space", QStringLiteral(":smi"), keys::Space, 0, QStringLiteral(" "), QStringLiteral(":smi "), true },
        { "Punctuation", QStringLiteral(":smi"), keys::Other, 0, QStringLiteral("."), QStringLiteral(":smi."), true },
        // The popup took Escape for itself.
        { "EscapeOverThePopup", QStringLiteral(":smi"), keys::Escape, 0, std::nullopt, QStringLiteral(":smi"), false },
        { "ReturnOnAMiss", QStringLiteral(":zzq"), keys::Return, 0, QStringLiteral("\r"), QStringLiteral(":zzq"),
            true },
        { "ControlKey", QStringLiteral(":smi"), keys::Other, keys::ControlMask, std::nullopt, QStringLiteral(":smi"),
            true },
        // The Backspace reaches the field after the lone trigger and removes it there.
        { "BackspaceOverTheTrigger", QStringLiteral(":"), keys::Delete, 0, std::nullopt, QString(), true },
    };
    for (const auto& c : cases) {
        focusField({});
        const size_t passedBefore = im().passedKeys().size();
        im().typeText(c.typed);
        const bool withheld = im().pressKey(c.keyCode, c.flags, c.characters);
        EXPECT_EQ(text(), c.expected) << c.name;
        EXPECT_EQ(withheld, !c.keyPassed) << c.name;
        EXPECT_EQ(im().composition(), QString()) << c.name;
        if (c.keyCode == keys::Return) {
            EXPECT_EQ(im().passedKeys().size(), passedBefore + 1) << c.name;
        }
    }
}

TEST_F(InputMethodFlowTest, BackspaceShortensTheComposition)
{
    im().typeText(QStringLiteral(":smx"));
    EXPECT_TRUE(im().pressKey(keys::Delete));
    EXPECT_EQ(im().composition(), QStringLiteral(":sm"));
    EXPECT_EQ(text(), QString());
}

TEST_F(InputMethodFlowTest, TypingStraightOnAfterConfirmingKeepsEveryKeyInOrder)
{
    im().typeText(QStringLiteral("abc :smile\n def :thumbsup\tg"));
    EXPECT_EQ(text(), QStringLiteral("abc ") + kSmile + QStringLiteral(" def ") + kThumbsUp + QStringLiteral("g"));
}

TEST_F(InputMethodFlowTest, RightOpensTheSkinToneRowWithoutReachingTheField)
{
    im().typeText(QStringLiteral(":thumbsup"));
    EXPECT_TRUE(im().pressKey(keys::Right));
    EXPECT_TRUE(viewModel().skinToneMode());
    EXPECT_TRUE(im().pressKey(keys::Right));
    EXPECT_TRUE(im().pressKey(keys::Return));
    EXPECT_EQ(text(), skinToneVariants(kThumbsUp).value(1));
    EXPECT_TRUE(im().passedKeys().empty());
}

TEST_F(InputMethodFlowTest, PasswordFieldsAreLeftAlone)
{
    focusField(FieldKind::Password);
    im().typeText(QStringLiteral(":smile\n"));
    EXPECT_EQ(text(), QStringLiteral(":smile"));
    EXPECT_EQ(im().composition(), QString());
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(im().passedKeys(), std::vector<int64_t> { keys::Return });
}

TEST_F(InputMethodFlowTest, AFieldThatBecomesAPasswordFieldEndsTheEntryUnused)
{
    im().typeText(QStringLiteral("pin :smi"));
    ASSERT_TRUE(popupShown());
    im().turnIntoPasswordField();
    EXPECT_FALSE(popupShown());
    im().typeText(QStringLiteral("le\n"));
    EXPECT_EQ(text(), QStringLiteral("pin :smile"));
    EXPECT_EQ(im().passedKeys(), std::vector<int64_t> { keys::Return }) << "Return reaches the field";
    EXPECT_EQ(uses(QStringLiteral("smile")), 0);
}

// The application keeps the composition it shows when the field loses the focus or resets;
// nothing of the old entry reaches the next field.
TEST_F(InputMethodFlowTest, AFocusChangeEndsTheEntry)
{
    for (bool byReset : { false, true }) {
        focusField({});
        im().typeText(QStringLiteral("x :smi"));
        ASSERT_TRUE(popupShown());
        if (byReset)
            im().reset();
        else
            im().focusOut();
        EXPECT_FALSE(popupShown()) << byReset;
        EXPECT_EQ(text(), QStringLiteral("x :smi")) << "the application keeps what it showed";
        focusField({});
        im().typeText(QStringLiteral("le\n"));
        EXPECT_EQ(text(), QStringLiteral("le")) << byReset;
        EXPECT_EQ(im().composition(), QString()) << byReset;
    }
}

TEST_F(InputMethodFlowTest, ThePopupStandsAtTheCaretTheApplicationReports)
{
    focusField(Rect { FieldFrame.x + CharacterWidth * 3, FieldFrame.y + 3, 2, 18 });
    im().typeText(QStringLiteral(":sm"));
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(shell.surface->frame(), panelFrameAt(3, 2));
}

TEST_F(InputMethodFlowTest, TheHookStandsDownWhileTheInputMethodServesTheField)
{
    desktop.typeText(QStringLiteral(":smile"));
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(field->value(), QStringLiteral(":smile"));

    im().focusOut();
    desktop.typeText(QStringLiteral(" :smile\n"));
    EXPECT_EQ(field->value(), QStringLiteral(":smile ") + kSmile)
        << "the hook serves the fields the input method does not";
}

TEST_F(InputMethodFlowTest, AnotherInputMethodSelectedLeavesTheKeysToTheHook)
{
    im().setSelected(false);
    im().typeText(QStringLiteral(":smile\n"));
    EXPECT_EQ(text(), QStringLiteral(":smile"));
    desktop.typeText(QStringLiteral(":smile\n"));
    EXPECT_EQ(field->value(), kSmile);
}

} // namespace
} // namespace quorvel
