#include "platform/fake/FakeDesktop.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using namespace quorvel;
using namespace quorvel::fake;

namespace {

class FakeAccessibilityTest : public testing::Test {
protected:
    FakeAccessibilityTest()
        : m_editor(m_desktop.addApplication(QStringLiteral("org.example.Editor")))
        , m_field(m_desktop.addTextField(m_editor, Role::TextArea, QStringLiteral("hi :smile")))
    {
    }

    Accessibility& accessibility() { return m_desktop.accessibility(); }
    // Selects the shortcode before the caret and writes over it, as direct insertion does.
    std::pair<bool, bool> replaceShortcode(const QString& text)
    {
        const TextSpan typed { QStringLiteral(":smile"), { 3, 6 } };
        const bool selected = accessibility().selectRange(m_field, typed.range);
        return { selected, accessibility().replaceText(m_field, typed, text) };
    }

    FakeDesktop m_desktop;
    std::shared_ptr<FakeApplication> m_editor;
    std::shared_ptr<FakeElement> m_field;
};

TEST_F(FakeAccessibilityTest, FocusIsReachedFromTheFocusedApplication)
{
    const ElementRef application = accessibility().focusedApplication();
    EXPECT_EQ(application, m_editor->element());
    EXPECT_EQ(accessibility().role(application), Role::Application);
    EXPECT_EQ(accessibility().focusedElement(application), m_field);
    EXPECT_EQ(accessibility().focusedElement(m_field), nullptr) << "only an application has a focused element";
    EXPECT_EQ(accessibility().role(m_field), Role::TextArea);
    EXPECT_TRUE(accessibility().hasText(m_field));
    EXPECT_EQ(accessibility().textBefore(m_field, 9, 100), (TextSpan { QStringLiteral("hi :smile"), { 0, 9 } }));
    EXPECT_EQ(accessibility().frame(m_field), (Rect { 120, 140, 400, 24 }));

    const ElementRef window = accessibility().focusedWindow(application);
    EXPECT_EQ(window, m_field->parent());
    EXPECT_EQ(accessibility().role(window), Role::Window);
    EXPECT_EQ(accessibility().parent(m_field), window);
    EXPECT_EQ(accessibility().parent(window), application);
    EXPECT_EQ(accessibility().parent(application), nullptr);
    EXPECT_FALSE(accessibility().hasText(window));
    EXPECT_FALSE(accessibility().textBefore(window, 0, 1));
    EXPECT_FALSE(accessibility().selection(window));

    m_desktop.setFrontmost(nullptr);
    EXPECT_EQ(accessibility().focusedApplication(), nullptr);
}

TEST_F(FakeAccessibilityTest, ReplacingTheSelectionPutsTheCaretAfterTheNewText)
{
    EXPECT_EQ(replaceShortcode(QStringLiteral("😄")), std::make_pair(true, true));
    EXPECT_EQ(m_field->value(), QStringLiteral("hi 😄"));
    EXPECT_EQ(m_field->selectedRange(), (TextRange { 5, 0 })); // UTF-16 units
    EXPECT_EQ(accessibility().selection(m_field), (TextRange { 5, 0 }));

    const auto& writes = m_desktop.accessibility().writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes.front().call, AccessibilityCall::SelectRange);
    EXPECT_EQ(writes.front().range, (TextRange { 3, 6 }));
    EXPECT_EQ(writes.back().call, AccessibilityCall::ReplaceText);
    EXPECT_EQ(writes.back().range, (TextRange { 3, 6 }));
    EXPECT_EQ(writes.back().text, QStringLiteral("😄"));
    EXPECT_EQ(writes.back().element, m_field);
    EXPECT_TRUE(writes.back().accepted);
}

// What each failure switch does to the replacement, and what the field holds afterwards.
struct SwitchCase {
    const char* name;
    std::function<void(FakeElement&)> configure;
    bool selected;
    bool replaced;
    QString value;
};

class FailureSwitchTest : public FakeAccessibilityTest, public testing::WithParamInterface<SwitchCase> { };

TEST_P(FailureSwitchTest, WritesFailOrLieAsConfigured)
{
    GetParam().configure(*m_field);
    EXPECT_EQ(replaceShortcode(QStringLiteral("😄")), std::make_pair(GetParam().selected, GetParam().replaced));
    EXPECT_EQ(m_field->value(), GetParam().value);
    const auto& writes = m_desktop.accessibility().writes();
    ASSERT_EQ(writes.size(), 2u); // refused writes are recorded too
    EXPECT_EQ(writes.back().accepted, GetParam().replaced);
}

using test::caseName;

INSTANTIATE_TEST_SUITE_P(Switches, FailureSwitchTest,
    testing::Values(SwitchCase { "RangeRefused", [](FakeElement& f) { f.setFailing(AccessibilityCall::SelectRange); },
                        false, true, QStringLiteral("hi 😄") },
        SwitchCase { "TextRefused", [](FakeElement& f) { f.setFailing(AccessibilityCall::ReplaceText); }, true, false,
            QStringLiteral("hi :smile") },
        SwitchCase { "TextAcceptedButDroppedReadsBackAsRefused",
            [](FakeElement& f) { f.setWriteIgnored(AccessibilityCall::ReplaceText, true); }, true, false,
            QStringLiteral("hi :smile") },
        SwitchCase { "TextChangedSinceItWasRead", [](FakeElement& f) { f.setValue(QStringLiteral("hi :smirk")); }, true,
            false, QStringLiteral("hi :smirk") },
        SwitchCase { "NoTextAtAll", [](FakeElement& f) { f.clearValue(); }, false, false, QString() },
        SwitchCase {
            "PasswordField", [](FakeElement& f) { f.setSecure(true); }, false, false, QStringLiteral("hi :smile") }),
    caseName<SwitchCase>);

TEST_F(FakeAccessibilityTest, FailingReadsAnswerNothingUntilCleared)
{
    m_field->setFailing(AccessibilityCall::Text);
    m_field->setFailing(AccessibilityCall::Frame);
    m_field->setFailing(AccessibilityCall::Role);
    EXPECT_FALSE(accessibility().hasText(m_field));
    EXPECT_FALSE(accessibility().textBefore(m_field, 9, 9));
    EXPECT_FALSE(accessibility().frame(m_field));
    EXPECT_EQ(accessibility().role(m_field), Role::Other);
    EXPECT_EQ(accessibility().selection(m_field), (TextRange { 9, 0 })) << "other reads still answer";
    m_field->clearFailures();
    EXPECT_TRUE(accessibility().hasText(m_field));
    EXPECT_EQ(accessibility().role(m_field), Role::TextArea);
}

TEST_F(FakeAccessibilityTest, RangesOutsideTheTextAreRefused)
{
    EXPECT_FALSE(accessibility().selectRange(m_field, TextRange { 5, 10 }));
    EXPECT_FALSE(accessibility().selectRange(m_field, TextRange { -1, 1 }));
    EXPECT_EQ(m_field->selectedRange(), (TextRange { 9, 0 }));
    EXPECT_EQ(m_field->value(), QStringLiteral("hi :smile"));
}

TEST_F(FakeAccessibilityTest, WithoutTrustNothingIsReadOrWritten)
{
    m_desktop.permissions().setAccessibility(false);
    EXPECT_EQ(accessibility().focusedApplication(), nullptr);
    EXPECT_EQ(accessibility().focusedElement(m_editor->element()), nullptr);
    EXPECT_FALSE(accessibility().hasText(m_field));
    EXPECT_FALSE(accessibility().boundsOfRange(m_field, TextRange {}));
    EXPECT_EQ(replaceShortcode(QStringLiteral("x")), std::make_pair(false, false));
    EXPECT_EQ(m_field->value(), QStringLiteral("hi :smile"));
}

// A toolkit counting code points hands out positions of its own: an emoji is one of them.
// The text before a position comes in whole characters, at most as many UTF-16 units as
// asked.
TEST_F(FakeAccessibilityTest, PositionsAreTheToolkitsOwn)
{
    struct Case {
        const char* name;
        TextPositions positions;
        long long caret; // the end, as the toolkit counts
        qsizetype asked;
        TextSpan expected;
    };
    const QString value = QStringLiteral("a😀b😀");
    const Case cases[] = {
        { "code points: all", TextPositions::CodePoints, 4, 10, { value, { 0, 4 } } },
        { "code points: a pair is never split", TextPositions::CodePoints, 4, 3, { QStringLiteral("b😀"), { 2, 2 } } },
        { "UTF-16: all", TextPositions::Utf16Units, 6, 10, { value, { 0, 6 } } },
        { "UTF-16: a pair is never split", TextPositions::Utf16Units, 6, 4, { QStringLiteral("b😀"), { 3, 3 } } },
        { "nothing asked", TextPositions::Utf16Units, 6, 0, { QString(), { 6, 0 } } },
    };
    for (const Case& c : cases) {
        m_field->setPositions(c.positions);
        m_field->setValue(value);
        EXPECT_EQ(accessibility().selection(m_field), (TextRange { c.caret, 0 })) << c.name;
        EXPECT_EQ(accessibility().textBefore(m_field, c.caret, c.asked), c.expected) << c.name;
    }
    m_field->setPositions(TextPositions::CodePoints);
    EXPECT_TRUE(accessibility().replaceText(m_field, TextSpan { QStringLiteral("b"), { 2, 1 } }, QStringLiteral("🎉")));
    EXPECT_EQ(m_field->value(), QStringLiteral("a😀🎉😀"));
    EXPECT_EQ(accessibility().selection(m_field), (TextRange { 3, 0 }));
}

TEST_F(FakeAccessibilityTest, BoundsOfARangeComeFromTheElement)
{
    EXPECT_FALSE(accessibility().boundsOfRange(m_field, TextRange { 9, 0 }));

    m_field->setBoundsForRange([](TextRange range) {
        return std::optional<Rect>(Rect { 100.0 + 8.0 * static_cast<double>(range.location), 200, 2, 18 });
    });
    EXPECT_EQ(accessibility().boundsOfRange(m_field, TextRange { 9, 0 }), (Rect { 172, 200, 2, 18 }));
    EXPECT_FALSE(accessibility().boundsOfRange(m_field, TextRange { 8, 5 })) << "a range beyond the text";
}

} // namespace
