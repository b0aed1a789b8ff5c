#include "app/DesktopFixture.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

const QString kThumbsUp = QStringLiteral("👍");
const QString kThumbsDown = QStringLiteral("👎");

enum class Channel { Hook, InputMethod };

// The remembered skin tones through the whole program, on either channel: the keyboard hook
// typing into an accessible field, or the input method committing into its own.
class SkinToneFlowTest : public testing::TestWithParam<Channel>, protected test::DesktopFixture {
protected:
    SkinToneFlowTest()
        : DesktopFixture(GetParam() == Channel::InputMethod)
    {
        launch();
        clear();
    }

    bool viaInputMethod() const { return GetParam() == Channel::InputMethod; }
    void type(const QString& text)
    {
        if (viaInputMethod())
            desktop.inputMethod().typeText(text);
        else
            desktop.typeText(text);
    }
    void press(int64_t keyCode)
    {
        if (viaInputMethod())
            desktop.inputMethod().pressKey(keyCode);
        else
            desktop.pressKey(keyCode);
    }
    QString text() { return viaInputMethod() ? desktop.inputMethod().field().text : field->value(); }
    void clear()
    {
        if (viaInputMethod())
            desktop.inputMethod().focusField({ QStringLiteral("org.example.Writer"), FieldKind::Plain, {}, {} });
        else
            field->setValue({});
    }
    // Types the shortcode into an empty field, presses the keys and gives what the field holds.
    QString insert(const QString& shortcode, std::initializer_list<int64_t> keys)
    {
        clear();
        type(shortcode);
        for (const int64_t key : keys)
            press(key);
        return text();
    }
    Preferences preferences() { return Preferences(desktop.userDefaults()); }
};

TEST_P(SkinToneFlowTest, TheDefaultToneGoesOnlyToEmojiThatTakeATone)
{
    preferences().setDefaultSkinTone(SkinTone::Medium);
    const struct {
        const char* shortcode;
        QString inserted;
    } cases[] = {
        { ":thumbsup", QStringLiteral("👍🏽") },
        { ":smile", QStringLiteral("😄") },
        { ":shrug", QStringLiteral("¯\\_(ツ)_/¯") },
        { ":sig", QStringLiteral("Best regards") },
    };
    for (const auto& c : cases) {
        clear();
        type(QString::fromUtf8(c.shortcode));
        EXPECT_EQ(viewModel().offeredReplacement(0), c.inserted) << c.shortcode << ": what the row shows";
        press(keys::Return);
        EXPECT_EQ(text(), c.inserted) << c.shortcode;
    }
    EXPECT_EQ(uses(QStringLiteral("thumbsup")), 1) << "a toned emoji counts under its own trigger";
    EXPECT_FALSE(desktop.userDefaults().contains(prefkeys::PickedSkinTones)) << "Return alone picks nothing";
}

TEST_P(SkinToneFlowTest, EveryConfirmingKeyInsertsTheOfferedTone)
{
    preferences().setPickedSkinTone(kThumbsUp, SkinTone::MediumDark);
    for (const char* confirming : { "\n", "\t", ":" }) {
        clear();
        type(QStringLiteral(":thumbsup") + QString::fromLatin1(confirming));
        desktop.advance(std::chrono::milliseconds(100));
        EXPECT_EQ(text(), QStringLiteral("👍🏾")) << int(*confirming);
    }
}

TEST_P(SkinToneFlowTest, AToneOrThePlainFormPickedInTheRowIsOfferedFirstFromThenOn)
{
    preferences().setDefaultSkinTone(SkinTone::Dark);
    // The row opens on the default tone; the plain form comes next.
    clear();
    type(QStringLiteral(":thumbsup"));
    press(keys::Right);
    EXPECT_EQ(viewModel().skinToneVariants().value(0), QStringLiteral("👍🏿"));
    press(keys::Right);
    press(keys::Return);
    EXPECT_EQ(text(), kThumbsUp);

    EXPECT_EQ(insert(QStringLiteral(":thumbsup"), { keys::Return }), kThumbsUp) << "the plain pick beats the default";

    // Now the row starts with the plain form; two cells on is the medium-light tone.
    EXPECT_EQ(insert(QStringLiteral(":thumbsup"), { keys::Right, keys::Right, keys::Right, keys::Return }),
        QStringLiteral("👍🏼"));
    clear();
    type(QStringLiteral(":thumbsup"));
    EXPECT_EQ(viewModel().offeredReplacement(0), QStringLiteral("👍🏼"));
    press(keys::Right);
    EXPECT_EQ(viewModel().skinToneVariants().value(0), QStringLiteral("👍🏼"));
    press(keys::Left);
    press(keys::Return);
    EXPECT_EQ(text(), QStringLiteral("👍🏼"));

    EXPECT_EQ(uses(QStringLiteral("thumbsup")), 4);
    EXPECT_EQ(preferences().pickedSkinTone(kThumbsUp), SkinTone::MediumLight);
}

// While one emoji's row is open, a click on another row inserts that row as it is offered.
TEST_P(SkinToneFlowTest, AClickOnAnotherRowIgnoresTheOpenSkinToneRow)
{
    Snippet down;
    down.id = newSnippetId();
    down.name = QStringLiteral("thumbs down");
    down.trigger = QStringLiteral("thumbsdown");
    down.replacement = kThumbsDown;
    down.category = QStringLiteral("Custom");
    delegate->snippetStore().addSnippet(down);

    type(QStringLiteral(":thumbs"));
    ASSERT_EQ(viewModel().resultCount(), 2);
    while (viewModel().selectedSnippet()->trigger != u"thumbsup")
        press(keys::Down);
    press(keys::Right);
    press(keys::Right);
    ASSERT_EQ(viewModel().selectedSkinToneVariant(), QStringLiteral("👍🏻"));
    const int otherRow = viewModel().results()[0].trigger == u"thumbsdown" ? 0 : 1;
    viewModel().selectItem(otherRow);
    EXPECT_EQ(text(), kThumbsDown);
    EXPECT_EQ(uses(QStringLiteral("thumbsdown")), 1);
    EXPECT_EQ(uses(QStringLiteral("thumbsup")), 0);
    EXPECT_FALSE(desktop.userDefaults().contains(prefkeys::PickedSkinTones));
}

INSTANTIATE_TEST_SUITE_P(Channels, SkinToneFlowTest, testing::Values(Channel::Hook, Channel::InputMethod),
    [](const testing::TestParamInfo<Channel>& channel) {
        return channel.param == Channel::Hook ? std::string("Hook") : std::string("InputMethod");
    });

} // namespace
} // namespace quorvel
