#include "platform/KeyCodes.h"
#include "platform/fake/FakeDesktop.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <vector>

using namespace quorvel;
using namespace quorvel::fake;
using namespace std::chrono_literals;

namespace {

using test::caseName;

class FakeKeyboardTest : public testing::Test {
protected:
    FakeKeyboardTest()
        : m_editor(m_desktop.addApplication(QStringLiteral("org.example.Editor"), QStringLiteral("Editor")))
        , m_field(m_desktop.addTextField(m_editor))
    {
    }

    // A tap whose callback logs what it sees and withholds what `withhold` says.
    void createTap(std::function<bool(const TapEvent&)> withhold = {})
    {
        ASSERT_TRUE(m_desktop.eventTap().create([this, withhold](const TapEvent& event) {
            m_seen.push_back(event);
            return withhold ? withhold(event) : false;
        }));
    }

    FakeDesktop m_desktop;
    std::shared_ptr<FakeApplication> m_editor;
    std::shared_ptr<FakeElement> m_field;
    std::vector<TapEvent> m_seen;
};

// Steps of editing, each from an empty field, and the text and caret they leave.
struct EditCase {
    const char* name;
    std::function<void(FakeDesktop&, FakeElement&)> steps;
    QString value;
    long long caret;
};

class FakeEditingTest : public FakeKeyboardTest, public testing::WithParamInterface<EditCase> { };

TEST_P(FakeEditingTest, KeysEditTheFocusedField)
{
    GetParam().steps(m_desktop, *m_field);
    EXPECT_EQ(m_field->value(), GetParam().value);
    EXPECT_EQ(m_field->caret(), GetParam().caret);
}

INSTANTIATE_TEST_SUITE_P(Keys, FakeEditingTest,
    testing::Values(EditCase { "TypedText", [](FakeDesktop& d, FakeElement&) { d.typeText(QStringLiteral("a b")); },
                        QStringLiteral("a b"), 3 },
        EditCase { "ReturnTabEscapeChangeNothing",
            [](FakeDesktop& d, FakeElement&) {
                d.typeText(QStringLiteral("a\n\tb"));
                d.pressKey(keys::Escape);
                d.pressKey(keys::Up);
            },
            QStringLiteral("ab"), 2 },
        EditCase { "DeleteRemovesOneWholeEmoji",
            [](FakeDesktop& d, FakeElement&) {
                d.typeText(QStringLiteral("x👍🏽👍🏽"));
                d.pressKey(keys::Delete);
            },
            QStringLiteral("x👍🏽"), 5 },
        EditCase { "DeleteRemovesTheSelection",
            [](FakeDesktop& d, FakeElement& f) {
                d.typeText(QStringLiteral("abcd"));
                f.setSelectedRange({ 1, 2 });
                d.pressKey(keys::Delete);
            },
            QStringLiteral("ad"), 1 },
        EditCase { "DeleteAtStartDoesNothing",
            [](FakeDesktop& d, FakeElement& f) {
                d.typeText(QStringLiteral("ab"));
                f.setSelectedRange({ 0, 0 });
                d.pressKey(keys::Delete);
            },
            QStringLiteral("ab"), 0 },
        EditCase { "TypingReplacesTheSelection",
            [](FakeDesktop& d, FakeElement& f) {
                d.typeText(QStringLiteral("hello"));
                f.setSelectedRange({ 1, 3 });
                d.typeText(QStringLiteral("é"));
            },
            QStringLiteral("héo"), 2 },
        EditCase { "ArrowsMoveTheCaretByCharacter",
            [](FakeDesktop& d, FakeElement&) {
                d.typeText(QStringLiteral("a👍🏽b"));
                d.pressKey(keys::Left);
                d.pressKey(keys::Left);
                d.typeText(QStringLiteral("c"));
                d.pressKey(keys::Right);
                d.typeText(QStringLiteral("d"));
            },
            QStringLiteral("ac👍🏽db"), 7 },
        EditCase { "CommandVPastesPlainText",
            [](FakeDesktop& d, FakeElement&) {
                d.pasteboard().writeString(QStringLiteral("✓ done"), false);
                d.typeText(QStringLiteral("["));
                d.pressKey(keys::V, keys::SuperMask);
                d.typeText(QStringLiteral("]"));
            },
            QStringLiteral("[✓ done]"), 8 },
        EditCase { "ControlShiftVPastesToo",
            [](FakeDesktop& d, FakeElement&) {
                d.pasteboard().writeString(QStringLiteral("p"), false);
                d.pressKey(keys::V, keys::ControlMask | keys::ShiftMask);
            },
            QStringLiteral("p"), 1 },
        EditCase { "OtherCommandKeysInsertNothing",
            [](FakeDesktop& d, FakeElement&) { d.pressKey(keys::Other, keys::SuperMask, QStringLiteral("a")); },
            QString(), 0 }),
    caseName<EditCase>);

TEST_F(FakeKeyboardTest, TypedKeysCarryTheirCodesAndCharacters)
{
    createTap();
    m_desktop.typeText(QStringLiteral("é \n\t"));
    ASSERT_EQ(m_seen.size(), 4u);
    EXPECT_EQ(m_seen[0].keyCode, keys::Other);
    EXPECT_EQ(m_seen[0].characters, QStringLiteral("é"));
    EXPECT_EQ(m_seen[1].keyCode, keys::Space);
    EXPECT_EQ(m_seen[1].characters, QStringLiteral(" "));
    EXPECT_EQ(m_seen[2].keyCode, keys::Return);
    EXPECT_EQ(m_seen[3].keyCode, keys::Tab);
    EXPECT_EQ(m_desktop.deliveredKeys().size(), 4u);
}

TEST_F(FakeKeyboardTest, WithheldKeysNeverReachTheField)
{
    createTap([](const TapEvent& event) { return event.characters == QStringLiteral("x"); });
    m_desktop.typeText(QStringLiteral("axb"));
    EXPECT_EQ(m_field->value(), QStringLiteral("ab"));
    ASSERT_EQ(m_desktop.withheldKeys().size(), 1u);
    EXPECT_EQ(m_desktop.withheldKeys().front().characters, QStringLiteral("x"));
    EXPECT_EQ(m_desktop.deliveredKeys().size(), 2u);
}

TEST_F(FakeKeyboardTest, KeysPostedByTheCallbackArriveAfterTheCurrentKey)
{
    QStringList fieldSeenByTap;
    createTap([&](const TapEvent& event) {
        fieldSeenByTap.append(m_field->value());
        if (event.characters == QStringLiteral("!")) {
            m_desktop.keySynthesizer().postKey(keys::Delete, true, 0);
            m_desktop.keySynthesizer().postKey(keys::Delete, false, 0);
            m_desktop.keySynthesizer().postKey(keys::Delete, true, 0);
            m_desktop.keySynthesizer().postKey(keys::Delete, false, 0);
            // The posted keys have not arrived yet: the field still lacks the "!".
            EXPECT_EQ(m_field->value(), QStringLiteral("ab"));
        }
        return false;
    });
    m_desktop.typeText(QStringLiteral("ab!c"));

    // "!" arrived, then both Deletes, unseen by the tap, removed "!" and "b", then "c".
    EXPECT_EQ(m_field->value(), QStringLiteral("ac"));
    EXPECT_EQ(fieldSeenByTap, QStringList({ "", "a", "ab", "a" }));
    const std::vector<PostedKey> posted = m_desktop.keySynthesizer().posted();
    EXPECT_EQ(posted.size(), 4u);
    ASSERT_EQ(m_desktop.deliveredKeys().size(), 6u);
    EXPECT_TRUE(m_desktop.deliveredKeys()[3].synthetic);
    EXPECT_TRUE(m_desktop.deliveredKeys()[4].synthetic);
    EXPECT_FALSE(m_desktop.deliveredKeys()[5].synthetic);
}

TEST_F(FakeKeyboardTest, KeysPostedFromDelayedWorkArriveWhenTimeRuns)
{
    createTap();
    m_desktop.typeText(QStringLiteral("ab"));
    m_desktop.scheduler().callAfter(10ms, [this] { m_desktop.keySynthesizer().postKey(keys::Delete, true, 0); });
    m_desktop.advance(10ms);
    EXPECT_EQ(m_field->value(), QStringLiteral("a"));
    EXPECT_EQ(m_seen.size(), 2u); // the synthetic key passed the tap unseen
}

TEST_F(FakeKeyboardTest, FailingSynthesizerPostsNothing)
{
    m_desktop.typeText(QStringLiteral("ab"));
    m_desktop.keySynthesizer().setFailing(true);
    EXPECT_FALSE(m_desktop.keySynthesizer().postKey(keys::Delete, true, 0));
    m_desktop.runUntilIdle();
    EXPECT_EQ(m_field->value(), QStringLiteral("ab"));
    EXPECT_TRUE(m_desktop.keySynthesizer().posted().empty());
}

TEST_F(FakeKeyboardTest, PasswordFieldKeysBypassTheTap)
{
    createTap([](const TapEvent&) { return true; });
    auto password = m_desktop.addTextField(m_editor, Role::PasswordField);
    EXPECT_TRUE(m_desktop.eventTap().isSecureInputActive());

    m_desktop.typeText(QStringLiteral("hunter2"));
    m_desktop.pressModifier(keys::ShiftMask);

    EXPECT_EQ(password->value(), QStringLiteral("hunter2"));
    // Only the notice that a password field holds the keys back, once, with no key in it.
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].type, TapEvent::Type::SecureInputBegan);
    EXPECT_EQ(m_seen[0].keyCode, 0);
    EXPECT_FALSE(m_seen[0].characters);
    m_seen.clear();
    // As over AT-SPI, a password field offers no text at all: no value, selection or bounds.
    Accessibility& accessibility = m_desktop.accessibility();
    EXPECT_FALSE(accessibility.hasText(password));
    EXPECT_FALSE(accessibility.textBefore(password, 7, 7));
    EXPECT_FALSE(accessibility.selection(password));
    EXPECT_FALSE(accessibility.boundsOfRange(password, TextRange { 0, 1 }));

    m_desktop.focus(m_editor, m_field);
    EXPECT_FALSE(m_desktop.eventTap().isSecureInputActive());
    m_desktop.typeText(QStringLiteral("x"));
    EXPECT_EQ(m_seen.size(), 1u);
}

TEST_F(FakeKeyboardTest, ModifierPressesReachOnlyTheTap)
{
    createTap();
    m_desktop.pressModifier(keys::SuperMask);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen.front().type, TapEvent::Type::FlagsChanged);
    EXPECT_EQ(m_seen.front().flags, keys::SuperMask);
    EXPECT_TRUE(m_desktop.deliveredKeys().empty());
}

TEST_F(FakeKeyboardTest, TapSwitchedOffBySystemSendsItsNoticeWithTheNextKey)
{
    createTap([this](const TapEvent& event) {
        if (event.type == TapEvent::Type::DisabledByTimeout)
            m_desktop.eventTap().setEnabled(true);
        return false;
    });
    m_desktop.eventTap().disableBySystem();
    EXPECT_FALSE(m_desktop.eventTap().isEnabled());

    m_desktop.typeText(QStringLiteral("ab"));

    ASSERT_EQ(m_seen.size(), 2u);
    EXPECT_EQ(m_seen[0].type, TapEvent::Type::DisabledByTimeout);
    EXPECT_EQ(m_seen[1].characters, QStringLiteral("b")); // "a" came while the tap was off
    EXPECT_EQ(m_field->value(), QStringLiteral("ab"));
}

TEST_F(FakeKeyboardTest, DisabledTapSeesNothingUntilEnabled)
{
    createTap();
    m_desktop.eventTap().disableBySystem(TapEvent::Type::DisabledByUserInput);
    m_desktop.sendTapDisabledNotice();
    m_desktop.typeText(QStringLiteral("ab"));
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].type, TapEvent::Type::DisabledByUserInput);

    m_desktop.eventTap().setEnabled(true);
    m_desktop.typeText(QStringLiteral("c"));
    EXPECT_EQ(m_seen.size(), 2u);
}

TEST_F(FakeKeyboardTest, TapNeedsAccessibilityAndItsCreationSwitch)
{
    m_desktop.permissions().setAccessibility(false);
    EXPECT_FALSE(m_desktop.eventTap().create([](const TapEvent&) { return false; }));
    m_desktop.permissions().setAccessibility(true);
    m_desktop.eventTap().setCreationAllowed(false);
    EXPECT_FALSE(m_desktop.eventTap().create([](const TapEvent&) { return false; }));
    EXPECT_FALSE(m_desktop.eventTap().exists());
    m_desktop.eventTap().setCreationAllowed(true);
    EXPECT_TRUE(m_desktop.eventTap().create([](const TapEvent&) { return false; }));
}

TEST_F(FakeKeyboardTest, CallbackMayDestroyTheTapWhileItRuns)
{
    createTap([this](const TapEvent&) {
        m_desktop.eventTap().destroy();
        return true;
    });
    m_desktop.typeText(QStringLiteral("ab"));
    EXPECT_EQ(m_field->value(), QStringLiteral("b"));
}

TEST_F(FakeKeyboardTest, DeliveryDelayHoldsKeysBackInVirtualTime)
{
    m_desktop.setDeliveryDelay(30ms);
    m_desktop.typeText(QStringLiteral("ab"));
    EXPECT_EQ(m_field->value(), QString());
    m_desktop.advance(29ms);
    EXPECT_EQ(m_field->value(), QString());
    m_desktop.advance(1ms);
    EXPECT_EQ(m_field->value(), QStringLiteral("ab"));
}

TEST_F(FakeKeyboardTest, KeysGoToTheFrontmostApplication)
{
    auto other = m_desktop.addApplication(QStringLiteral("org.example.Other"));
    auto otherField = m_desktop.addTextField(other);
    m_desktop.typeText(QStringLiteral("o"));
    m_desktop.setFrontmost(m_editor);
    m_desktop.typeText(QStringLiteral("e"));
    m_desktop.setFrontmost(nullptr);
    m_desktop.typeText(QStringLiteral("n"));
    EXPECT_EQ(otherField->value(), QStringLiteral("o"));
    EXPECT_EQ(m_field->value(), QStringLiteral("e"));
    EXPECT_EQ(m_desktop.deliveredKeys().size(), 3u);
}

TEST_F(FakeKeyboardTest, ActivationNoticesAtOnceOrAtTheNextDrain)
{
    int notices = 0;
    m_desktop.workspace().addActivationObserver([&] { ++notices; });
    auto other = m_desktop.addApplication(QStringLiteral("org.example.Other"));

    m_desktop.setFrontmost(other);
    EXPECT_EQ(notices, 1);
    m_desktop.setFrontmost(other);
    EXPECT_EQ(notices, 1); // no change, no notice

    m_desktop.setFrontmost(m_editor, FakeWorkspace::Notify::OnDrain);
    EXPECT_EQ(notices, 1);
    m_desktop.typeText(QStringLiteral("x"));
    EXPECT_EQ(notices, 2);
}

} // namespace
