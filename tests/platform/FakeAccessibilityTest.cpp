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
        const bool selected = accessibility().selectRange(m_field, TextRange { 3, 6 });
        return { selected, accessibility().replaceSelection(m_field, text) };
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
    EXPECT_EQ(accessibility().text(m_field), QStringLiteral("hi :smile"));
    EXPECT_EQ(accessibility().frame(m_field), (Rect { 120, 140, 400, 24 }));

    const ElementRef window = accessibility().focusedWindow(application);
    EXPECT_EQ(window, m_field->parent());
    EXPECT_EQ(accessibility().role(window), Role::Window);
    EXPECT_EQ(accessibility().parent(m_field), window);
    EXPECT_EQ(accessibility().parent(window), application);
    EXPECT_EQ(accessibility().parent(application), nullptr);
    EXPECT_FALSE(accessibility().text(window));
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
    EXPECT_EQ(writes.back().call, AccessibilityCall::ReplaceSelection);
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
                        false, true, QStringLiteral("hi :smile😄") },
        SwitchCase { "TextRefused", [](FakeElement& f) { f.setFailing(AccessibilityCall::ReplaceSelection); }, true,
            false, QStringLiteral("hi :smile") },
        SwitchCase { "TextAcceptedButDropped",
            [](FakeElement& f) { f.setWriteIgnored(AccessibilityCall::ReplaceSelection, true); }, true, true,
            QStringLiteral("hi :smile") },
        SwitchCase { "NoTextAtAll", [](FakeElement& f) { f.clearValue(); }, false, false, QString() },
        SwitchCase {
            "PasswordField", [](FakeElement& f) { f.setSecure(true); }, false, false, QStringLiteral("hi :smile") }),
    caseName<SwitchCase>);

TEST_F(FakeAccessibilityTest, FailingReadsAnswerNothingUntilCleared)
{
    m_field->setFailing(AccessibilityCall::Text);
    m_field->setFailing(AccessibilityCall::Frame);
    m_field->setFailing(AccessibilityCall::Role);
    EXPECT_FALSE(accessibility().text(m_field));
    EXPECT_FALSE(accessibility().frame(m_field));
    EXPECT_EQ(accessibility().role(m_field), Role::Other);
    EXPECT_EQ(accessibility().selection(m_field), (TextRange { 9, 0 })) << "other reads still answer";
    m_field->clearFailures();
    EXPECT_TRUE(accessibility().text(m_field));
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
    EXPECT_FALSE(accessibility().text(m_field));
    EXPECT_FALSE(accessibility().boundsOfRange(m_field, TextRange {}));
    EXPECT_EQ(replaceShortcode(QStringLiteral("x")), std::make_pair(false, false));
    EXPECT_EQ(m_field->value(), QStringLiteral("hi :smile"));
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
