#include "insertion/AccessibilityHelper.h"

#include "preferences/Preferences.h"
#include "platform/fake/FakeDesktop.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using fake::FakeElement;
using Outcome = AccessibilityHelper::Outcome;

class AccessibilityHelperTest : public testing::Test {
protected:
    AccessibilityHelperTest()
    {
        // A primary screen 1000 points high, so conversions are easy to follow.
        desktop.screens().setScreens({ Screen { { 0, 0, 1600, 1000 }, { 0, 0, 1600, 976 } } });
        editor = desktop.addApplication(QStringLiteral("org.example.Editor"), QStringLiteral("Editor"));
        field = desktop.addTextField(editor);
    }

    fake::FakeDesktop desktop;
    Preferences preferences { desktop.userDefaults() };
    AccessibilityHelper helper { desktop.accessibility(), desktop.workspace(), desktop.screens(), desktop.permissions(),
        preferences };
    std::shared_ptr<fake::FakeApplication> editor;
    std::shared_ptr<FakeElement> field;
};

TEST_F(AccessibilityHelperTest, WithoutPermissionNothingIsOfferedOrLocated)
{
    field->setBoundsForRange(Rect { 100, 200, 2, 18 });
    desktop.permissions().setAccessibility(false);
    EXPECT_EQ(helper.focusedTextElement(), nullptr);
    EXPECT_EQ(helper.focusedElement(), nullptr);
    EXPECT_EQ(helper.caretRect(), std::nullopt);
    EXPECT_TRUE(desktop.accessibility().writes().empty());
}

TEST_F(AccessibilityHelperTest, OffersAPlainTextFieldForDirectInsertion)
{
    EXPECT_EQ(helper.focusedTextElement(), field);
}

TEST_F(AccessibilityHelperTest, WebContentGoesToThePastePath)
{
    struct Case {
        const char* name;
        QString role;
        int webAreaLevelsUp; // 0: none
        bool web;
    };
    const Case cases[] = {
        { "HTML text input", ax::RoleHTMLTextInput, 0, true },
        { "HTML text area", ax::RoleHTMLTextArea, 0, true },
        { "the element is a web area", ax::RoleWebArea, 0, true },
        { "web area as parent", ax::RoleTextField, 1, true },
        { "web area five levels up", ax::RoleTextField, 5, true },
        { "web area six levels up", ax::RoleTextField, 6, false },
        { "a native text area", ax::RoleTextArea, 0, false },
    };
    for (const Case& c : cases) {
        // The chain: element, then groups up to the web area, then the window.
        std::shared_ptr<FakeElement> above = editor->focusedWindow();
        if (c.webAreaLevelsUp > 0) {
            above = FakeElement::create(ax::RoleWebArea, above);
            for (int level = 1; level < c.webAreaLevelsUp; ++level)
                above = FakeElement::create(QStringLiteral("AXGroup"), above);
        }
        auto element = FakeElement::createText(c.role, QStringLiteral("text"), above);
        desktop.focus(editor, element);
        EXPECT_EQ(helper.isWebTextElement(element), c.web) << c.name;
        EXPECT_EQ(helper.focusedTextElement() == nullptr, c.web) << c.name;
    }
}

TEST_F(AccessibilityHelperTest, AnElementWithoutValueIsNotOffered)
{
    auto group = FakeElement::create(QStringLiteral("AXGroup"), editor->focusedWindow());
    desktop.focus(editor, group);
    EXPECT_EQ(helper.focusedTextElement(), nullptr);

    desktop.focus(editor, field);
    field->setReadError(ax::Value, AXError::Failure);
    EXPECT_EQ(helper.focusedTextElement(), nullptr);
}

TEST_F(AccessibilityHelperTest, PasteModeApplicationsFromBothLists)
{
    struct Case {
        std::optional<QString> bundleIdentifier;
        QStringList stored;
        bool pasteMode;
    };
    const Case cases[] = {
        { QStringLiteral("org.kde.konsole"), {}, true },
        { QStringLiteral("org.kde.konsole"), { QStringLiteral("org.other") }, true },
        { QStringLiteral("org.kde.Konsole"), {}, false },
        { QStringLiteral("org.example.Notes"), { QStringLiteral("org.example.Notes") }, true },
        { QStringLiteral("org.example.Notes"), {}, false },
        { std::nullopt, { QStringLiteral("") }, false },
    };
    for (const Case& c : cases) {
        preferences.setPasteFallbackApps(c.stored);
        auto application = desktop.addApplication(c.bundleIdentifier);
        desktop.addTextField(application);
        EXPECT_EQ(helper.shouldUsePasteFallback(), c.pasteMode) << c.bundleIdentifier.value_or("(none)").toStdString();
        EXPECT_EQ(helper.focusedTextElement() == nullptr, c.pasteMode);
    }
    desktop.setFrontmost(nullptr);
    EXPECT_FALSE(helper.shouldUsePasteFallback());
}

TEST_F(AccessibilityHelperTest, ReplacesOnlyTheTypedTextBeforeTheCaret)
{
    struct Case {
        const char* name;
        QString value;
        TextRange selection;
        QString typed;
        Outcome outcome;
        QString after;
        long long caret;
    };
    const QString smile = QStringLiteral("\U0001F604");
    const Case cases[] = {
        { "at the end", QStringLiteral("Hi :smile"), { 9, 0 }, QStringLiteral(":smile"), Outcome::Replaced,
            QStringLiteral("Hi ") + smile, 5 },
        { "in the middle", QStringLiteral("a :smile b"), { 8, 0 }, QStringLiteral(":smile"), Outcome::Replaced,
            QStringLiteral("a ") + smile + QStringLiteral(" b"), 4 },
        { "a selection is kept out of it", QStringLiteral("01234567:sSELECTED"), { 10, 8 }, QStringLiteral(":s"),
            Outcome::Replaced, QStringLiteral("01234567") + smile + QStringLiteral("SELECTED"), 10 },
        { "a decomposed accent is one character", QStringLiteral("x:cafe\u0301"), { 7, 0 },
            QStringLiteral(":cafe\u0301"), Outcome::Replaced, QStringLiteral("x") + smile, 3 },
        { "a letter outside the basic plane", QStringLiteral("x:\U0001D49Cb"), { 5, 0 }, QStringLiteral(":\U0001D49Cb"),
            Outcome::Replaced, QStringLiteral("x") + smile, 3 },
        { "not arrived yet", QStringLiteral("Hi :smil"), { 8, 0 }, QStringLiteral(":smile"), Outcome::TypedTextMissing,
            QStringLiteral("Hi :smil"), 8 },
        { "shorter than what was typed", QStringLiteral("abc"), { 3, 0 }, QStringLiteral(":abc"),
            Outcome::TypedTextMissing, QStringLiteral("abc"), 3 },
        { "the caret moved away", QStringLiteral(":smile and more"), { 15, 0 }, QStringLiteral(":smile"),
            Outcome::TypedTextMissing, QStringLiteral(":smile and more"), 15 },
    };
    for (const Case& c : cases) {
        field->setValue(c.value);
        field->setSelectedRange(c.selection);
        EXPECT_EQ(helper.replaceViaAccessibility(field, c.typed, smile), c.outcome) << c.name;
        EXPECT_EQ(field->value(), c.after) << c.name;
        EXPECT_EQ(field->caret(), c.caret) << c.name;
    }
}

TEST_F(AccessibilityHelperTest, RefusedWritesLeaveTheCaretWhereItWas)
{
    for (const QString& refused : { ax::SelectedTextRange, ax::SelectedText }) {
        field->clearFailures();
        field->setValue(QStringLiteral("Hi :smile"));
        field->setWriteError(refused, AXError::Failure);
        EXPECT_EQ(
            helper.replaceViaAccessibility(field, QStringLiteral(":smile"), QStringLiteral("x")), Outcome::Refused);
        EXPECT_EQ(field->value(), QStringLiteral("Hi :smile"));
        EXPECT_EQ(field->selectedRange(), (TextRange { 9, 0 })) << refused.toStdString();
    }
    field->clearFailures();
    field->setReadError(ax::SelectedTextRange, AXError::AttributeUnsupported);
    EXPECT_EQ(helper.replaceViaAccessibility(field, QStringLiteral(":smile"), QStringLiteral("x")), Outcome::Refused);
}

// GTK 4 refuses the text and keeps the selection: the caller is told that the typed text
// stands selected.
TEST_F(AccessibilityHelperTest, ARefusedWriteThatKeepsTheSelectionSaysSo)
{
    field->setValue(QStringLiteral("Hi :smile"));
    field->setWriteError(ax::SelectedText, AXError::Failure);
    field->setSelectionSticks(true);
    EXPECT_EQ(helper.replaceViaAccessibility(field, QStringLiteral(":smile"), QStringLiteral("x")),
        Outcome::RefusedWithTypedTextSelected);
    EXPECT_EQ(field->selectedRange(), (TextRange { 3, 6 }));
}

TEST_F(AccessibilityHelperTest, CaretFromTheSelectionBounds)
{
    field->setBoundsForRange(Rect { 100, 200, 2, 18 });
    EXPECT_EQ(helper.caretRect(), (Rect { 100, 782, 2, 18 }));
    // Accepted as it comes, even empty.
    field->setBoundsForRange(Rect {});
    EXPECT_EQ(helper.caretRect(), (Rect { 0, 1000, 0, 0 }));
    // Located in every application, paste-mode ones too.
    auto browser = desktop.addApplication(QStringLiteral("org.gnome.Terminal"));
    auto input = desktop.addTextField(browser, ax::RoleHTMLTextInput);
    input->setBoundsForRange(Rect { 10, 20, 2, 18 });
    EXPECT_EQ(helper.caretRect(), (Rect { 10, 962, 2, 18 }));
}

TEST_F(AccessibilityHelperTest, CaretEstimatedFromThePointer)
{
    // No bounds: the pointer kept inside the element, else inside the focused window.
    field->setFrame(Rect { 100, 100, 300, 50 });
    editor->focusedWindow()->setFrame(Rect { 100, 100, 800, 600 });
    struct Case {
        const char* name;
        bool elementFrame;
        Rect window;
        Point pointer; // bottom-left origin
        std::optional<Rect> expected;
    };
    const Case cases[] = {
        { "element: far below right", true, {}, { 5000, -5000 }, Rect { 380, 854, 1, 16 } },
        { "element: far above left", true, {}, { 0, 1000 }, Rect { 100, 884, 1, 16 } },
        { "element: inside", true, {}, { 200, 880 }, Rect { 200, 864, 1, 16 } },
        { "window: inside", false, { 100, 100, 800, 600 }, { 300, 700 }, Rect { 300, 684, 1, 16 } },
        { "window: far above left", false, { 100, 100, 800, 600 }, { 0, 1000 }, Rect { 120, 844, 1, 16 } },
        { "window: too small, upper bound wins", false, { 100, 100, 30, 50 }, { 0, 1000 }, Rect { 110, 874, 1, 16 } },
        { "no window either", false, {}, { 0, 0 }, std::nullopt },
    };
    for (const Case& c : cases) {
        field->clearFailures();
        if (!c.elementFrame)
            field->setReadError(ax::Position, AXError::AttributeUnsupported);
        if (c.window.isZero())
            editor->setFocusedWindow(nullptr);
        else {
            auto window = FakeElement::create(ax::RoleWindow, editor->element());
            window->setFrame(c.window);
            editor->setFocusedWindow(window);
        }
        desktop.screens().setMouseLocation(c.pointer);
        EXPECT_EQ(helper.caretRect(), c.expected) << c.name;
    }
}

TEST_F(AccessibilityHelperTest, ConversionUsesTheFirstScreensHeight)
{
    const Rect topLeft { 100, 200, 2, 18 };
    desktop.screens().setScreens({ Screen { { 0, 0, 1440, 900 }, {} }, Screen { { 1440, 0, 1920, 1200 }, {} } });
    EXPECT_EQ(helper.convertToScreenCoordinates(topLeft), (Rect { 100, 682, 2, 18 }));
    desktop.screens().setScreens({});
    EXPECT_EQ(helper.convertToScreenCoordinates(topLeft), topLeft);
}

} // namespace
} // namespace quorvel
