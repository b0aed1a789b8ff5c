#include "platform/fake/FakeDesktop.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using namespace quorvel;
using namespace quorvel::fake;

namespace {

// The value of a successful read, or a default one.
template <typename T> T valueOf(const AXResult& result)
{
    const T* value = result.get<T>();
    return value ? *value : T {};
}

class FakeAccessibilityTest : public testing::Test {
protected:
    FakeAccessibilityTest()
        : m_editor(m_desktop.addApplication(QStringLiteral("org.example.Editor")))
        , m_field(m_desktop.addTextField(m_editor, ax::RoleTextArea, QStringLiteral("hi :smile")))
    {
    }

    AXResult read(const ElementRef& element, const QString& attribute)
    {
        return m_desktop.accessibility().copyAttribute(element, attribute);
    }
    AXError write(const QString& attribute, const AXValue& value)
    {
        return m_desktop.accessibility().setAttribute(m_field, attribute, value);
    }
    // Selects the shortcode before the caret and writes over it, as direct insertion does.
    std::pair<AXError, AXError> replaceShortcode(const QString& text)
    {
        return { write(ax::SelectedTextRange, TextRange { 3, 6 }), write(ax::SelectedText, text) };
    }

    FakeDesktop m_desktop;
    std::shared_ptr<FakeApplication> m_editor;
    std::shared_ptr<FakeElement> m_field;
};

TEST_F(FakeAccessibilityTest, FocusIsReachedFromTheSystemWideElement)
{
    Accessibility& accessibility = m_desktop.accessibility();
    const auto application = valueOf<ElementRef>(read(accessibility.systemWide(), ax::FocusedApplication));
    EXPECT_EQ(application, m_editor->element());
    EXPECT_EQ(valueOf<ElementRef>(read(application, ax::FocusedUIElement)), m_field);
    EXPECT_EQ(valueOf<ElementRef>(read(accessibility.systemWide(), ax::FocusedUIElement)), m_field);
    EXPECT_EQ(valueOf<QString>(read(m_field, ax::Role)), ax::RoleTextArea);
    EXPECT_EQ(valueOf<QString>(read(m_field, ax::Value)), QStringLiteral("hi :smile"));

    const auto window = valueOf<ElementRef>(read(application, ax::FocusedWindow));
    EXPECT_EQ(window, m_field->parent());
    EXPECT_EQ(valueOf<ElementRef>(read(m_field, ax::Parent)), window);
    EXPECT_EQ(valueOf<ElementRef>(read(window, ax::Parent)), application);
    EXPECT_EQ(read(application, ax::Parent).error, AXError::NoValue);
    EXPECT_EQ(read(window, ax::Value).error, AXError::NoValue);

    m_desktop.setFrontmost(nullptr);
    EXPECT_EQ(read(accessibility.systemWide(), ax::FocusedApplication).error, AXError::NoValue);
}

TEST_F(FakeAccessibilityTest, SelectedTextReplacesTheSelectionAndPutsTheCaretAfterIt)
{
    EXPECT_EQ(replaceShortcode(QStringLiteral("😄")), std::make_pair(AXError::Success, AXError::Success));
    EXPECT_EQ(m_field->value(), QStringLiteral("hi 😄"));
    EXPECT_EQ(m_field->selectedRange(), (TextRange { 5, 0 })); // UTF-16 units
    EXPECT_EQ(valueOf<TextRange>(read(m_field, ax::SelectedTextRange)), (TextRange { 5, 0 }));

    ASSERT_EQ(m_desktop.accessibility().writes().size(), 2u);
    const AXWrite& last = m_desktop.accessibility().writes().back();
    EXPECT_EQ(last.attribute, ax::SelectedText);
    EXPECT_EQ(std::get<QString>(last.value), QStringLiteral("😄"));
    EXPECT_EQ(last.element, m_field);
}

// What each failure switch does to the replacement, and what the field holds afterwards.
struct SwitchCase {
    const char* name;
    std::function<void(FakeElement&)> configure;
    AXError rangeResult;
    AXError textResult;
    QString value;
};

class FailureSwitchTest : public FakeAccessibilityTest, public testing::WithParamInterface<SwitchCase> { };

TEST_P(FailureSwitchTest, WritesFailOrLieAsConfigured)
{
    GetParam().configure(*m_field);
    EXPECT_EQ(replaceShortcode(QStringLiteral("😄")), std::make_pair(GetParam().rangeResult, GetParam().textResult));
    EXPECT_EQ(m_field->value(), GetParam().value);
    EXPECT_EQ(m_desktop.accessibility().writes().size(), 2u); // refused writes are recorded too
}

using test::caseName;

INSTANTIATE_TEST_SUITE_P(Switches, FailureSwitchTest,
    testing::Values(
        SwitchCase { "RangeRefused", [](FakeElement& f) { f.setWriteError(ax::SelectedTextRange, AXError::Failure); },
            AXError::Failure, AXError::Success, QStringLiteral("hi :smile😄") },
        SwitchCase { "TextRefused", [](FakeElement& f) { f.setWriteError(ax::SelectedText, AXError::Failure); },
            AXError::Success, AXError::Failure, QStringLiteral("hi :smile") },
        SwitchCase { "TextUnsupported",
            [](FakeElement& f) { f.setWriteError(ax::SelectedText, AXError::AttributeUnsupported); }, AXError::Success,
            AXError::AttributeUnsupported, QStringLiteral("hi :smile") },
        SwitchCase { "TextAcceptedButDropped", [](FakeElement& f) { f.setWriteIgnored(ax::SelectedText, true); },
            AXError::Success, AXError::Success, QStringLiteral("hi :smile") },
        SwitchCase { "NoTextAtAll", [](FakeElement& f) { f.clearValue(); }, AXError::AttributeUnsupported,
            AXError::AttributeUnsupported, QString() }),
    caseName<SwitchCase>);

TEST_F(FakeAccessibilityTest, ReadOverridesAnswerInsteadOfTheModel)
{
    m_field->setReadError(ax::Value, AXError::NoValue);
    m_field->setReadResult(ax::SelectedTextRange, AXResult { AXError::Success, QStringLiteral("not a range") });
    EXPECT_EQ(read(m_field, ax::Value).error, AXError::NoValue);
    EXPECT_EQ(read(m_field, ax::SelectedTextRange).get<TextRange>(), nullptr);
    m_field->clearFailures();
    EXPECT_TRUE(read(m_field, ax::Value).ok());
}

TEST_F(FakeAccessibilityTest, BadWritesAreRefused)
{
    EXPECT_EQ(write(ax::SelectedTextRange, TextRange { 5, 10 }), AXError::Failure);
    EXPECT_EQ(write(ax::SelectedTextRange, TextRange { -1, 1 }), AXError::Failure);
    EXPECT_EQ(write(ax::SelectedText, TextRange { 0, 1 }), AXError::Failure);
    EXPECT_EQ(write(ax::Role, QStringLiteral("AXButton")), AXError::AttributeUnsupported);
    EXPECT_EQ(m_field->value(), QStringLiteral("hi :smile"));
    EXPECT_EQ(m_field->role(), ax::RoleTextArea);
}

TEST_F(FakeAccessibilityTest, WithoutTrustNothingIsReadOrWritten)
{
    m_desktop.permissions().setAccessibility(false);
    Accessibility& accessibility = m_desktop.accessibility();
    EXPECT_EQ(read(accessibility.systemWide(), ax::FocusedApplication).error, AXError::NotTrusted);
    EXPECT_EQ(
        accessibility.copyParameterizedAttribute(m_field, ax::BoundsForRange, TextRange {}).error, AXError::NotTrusted);
    EXPECT_EQ(replaceShortcode(QStringLiteral("x")), std::make_pair(AXError::NotTrusted, AXError::NotTrusted));
    EXPECT_EQ(m_field->value(), QStringLiteral("hi :smile"));
}

TEST_F(FakeAccessibilityTest, BoundsForRangeComeFromTheElement)
{
    Accessibility& accessibility = m_desktop.accessibility();
    EXPECT_EQ(accessibility.copyParameterizedAttribute(m_field, ax::BoundsForRange, TextRange { 9, 0 }).error,
        AXError::AttributeUnsupported);

    m_field->setBoundsForRange([](TextRange range) {
        return std::optional<Rect>(Rect { 100.0 + 8.0 * static_cast<double>(range.location), 200, 2, 18 });
    });
    EXPECT_EQ(valueOf<Rect>(accessibility.copyParameterizedAttribute(m_field, ax::BoundsForRange, TextRange { 9, 0 })),
        (Rect { 172, 200, 2, 18 }));
    EXPECT_EQ(accessibility.copyParameterizedAttribute(m_field, ax::BoundsForRange, TextRange { 8, 5 }).error,
        AXError::Failure);
    EXPECT_EQ(accessibility.copyParameterizedAttribute(m_field, ax::BoundsForRange, QStringLiteral("9")).error,
        AXError::Failure);
}

} // namespace
