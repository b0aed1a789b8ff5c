#include "insertion/AccessibilityHelper.h"

#include "platform/fake/FakeDesktop.h"
#include "preferences/Preferences.h"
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
        desktop.screens().setScreens({ Screen { { 0, 0, 1600, 1000 }, { 0, 24, 1600, 976 } } });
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
    // Only the window manager's window is left: its last line.
    EXPECT_EQ(helper.caretRect(), (Rect { 108, 668, 1, 24 }));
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
        Role role;
        int webAreaLevelsUp; // 0: none
        bool web;
    };
    const Case cases[] = {
        { "a page's input", Role::WebTextField, 0, true },
        { "the element is a web area", Role::WebArea, 0, true },
        { "web area as parent", Role::TextField, 1, true },
        { "web area five levels up", Role::TextField, 5, true },
        { "web area six levels up", Role::TextField, 6, false },
        { "a native text area", Role::TextArea, 0, false },
    };
    for (const Case& c : cases) {
        // The chain: element, then groups up to the web area, then the window.
        std::shared_ptr<FakeElement> above = editor->focusedWindow();
        if (c.webAreaLevelsUp > 0) {
            above = FakeElement::create(Role::WebArea, above);
            for (int level = 1; level < c.webAreaLevelsUp; ++level)
                above = FakeElement::create(Role::Other, above);
        }
        auto element = FakeElement::createText(c.role, QStringLiteral("text"), above);
        desktop.focus(editor, element);
        EXPECT_EQ(helper.isWebTextElement(element), c.web) << c.name;
        EXPECT_EQ(helper.focusedTextElement() == nullptr, c.web) << c.name;
    }
}

TEST_F(AccessibilityHelperTest, AnElementWithoutValueIsNotOffered)
{
    auto group = FakeElement::create(Role::Other, editor->focusedWindow());
    desktop.focus(editor, group);
    EXPECT_EQ(helper.focusedTextElement(), nullptr);

    desktop.focus(editor, field);
    field->setFailing(fake::AccessibilityCall::Text);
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
    // The cases count UTF-16 units of the value; the toolkit counts its own way.
    for (const auto positions : { fake::TextPositions::Utf16Units, fake::TextPositions::CodePoints }) {
        field->setPositions(positions);
        for (const Case& c : cases) {
            SCOPED_TRACE(positions == fake::TextPositions::CodePoints ? "code points" : "UTF-16 units");
            field->setValue(c.value);
            field->setSelectedRange(c.selection);
            EXPECT_EQ(helper.replaceViaAccessibility(field, c.typed, smile), c.outcome) << c.name;
            EXPECT_EQ(field->value(), c.after) << c.name;
            EXPECT_EQ(field->caret(), c.caret) << c.name;
        }
    }
}

// Only what was read before the caret is deleted: a field that changed in between keeps its
// text, and so does a field that took the write and dropped it.
TEST_F(AccessibilityHelperTest, AFieldThatChangedOrDroppedTheTextIsLeftAsItWas)
{
    field->setValue(QStringLiteral("Hi :smile"));
    field->setWriteIgnored(fake::AccessibilityCall::ReplaceText, true);
    EXPECT_EQ(helper.replaceViaAccessibility(field, QStringLiteral(":smile"), QStringLiteral("x")), Outcome::Refused);
    EXPECT_EQ(field->value(), QStringLiteral("Hi :smile"));
    EXPECT_EQ(field->selectedRange(), (TextRange { 9, 0 }));
}

// A long selection places the caret at its start, where typing goes: neither its own bounds
// (measured character by character by a toolkit) nor its text are asked for.
TEST_F(AccessibilityHelperTest, ALongSelectionPlacesTheCaretAtItsStart)
{
    field->setValue(QStringLiteral("word 😀 ").repeated(2000));
    field->setSelectedRange({ 5, 14000 });
    std::vector<TextRange> asked;
    field->setBoundsForRange([&asked](TextRange range) {
        asked.push_back(range);
        return std::optional<Rect>(Rect { 100.0 + double(range.location), 150, 2, 18 });
    });
    EXPECT_EQ(helper.caretRect(), (Rect { 105, 150, 2, 18 }));
    EXPECT_EQ(asked, (std::vector<TextRange> { { 5, 0 } }));
    EXPECT_EQ(desktop.accessibility().textUnitsRead(), 0);
}

TEST_F(AccessibilityHelperTest, RefusedWritesLeaveTheCaretWhereItWas)
{
    for (fake::AccessibilityCall refused :
        { fake::AccessibilityCall::SelectRange, fake::AccessibilityCall::ReplaceText }) {
        field->clearFailures();
        field->setValue(QStringLiteral("Hi :smile"));
        field->setFailing(refused);
        EXPECT_EQ(
            helper.replaceViaAccessibility(field, QStringLiteral(":smile"), QStringLiteral("x")), Outcome::Refused);
        EXPECT_EQ(field->value(), QStringLiteral("Hi :smile"));
        EXPECT_EQ(field->selectedRange(), (TextRange { 9, 0 })) << static_cast<int>(refused);
    }
    field->clearFailures();
    field->setFailing(fake::AccessibilityCall::Selection);
    EXPECT_EQ(helper.replaceViaAccessibility(field, QStringLiteral(":smile"), QStringLiteral("x")), Outcome::Refused);
}

// GTK 4 refuses the text and keeps the selection: the caller is told that the typed text
// stands selected.
TEST_F(AccessibilityHelperTest, ARefusedWriteThatKeepsTheSelectionSaysSo)
{
    field->setValue(QStringLiteral("Hi :smile"));
    field->setFailing(fake::AccessibilityCall::ReplaceText);
    field->setSelectionSticks(true);
    EXPECT_EQ(helper.replaceViaAccessibility(field, QStringLiteral(":smile"), QStringLiteral("x")),
        Outcome::RefusedWithTypedTextSelected);
    EXPECT_EQ(field->selectedRange(), (TextRange { 3, 6 }));
}

TEST_F(AccessibilityHelperTest, CaretFromTheSelectionBounds)
{
    field->setBoundsForRange(Rect { 100, 200, 2, 18 });
    EXPECT_EQ(helper.caretRect(), (Rect { 100, 200, 2, 18 }));
    // Zero bounds, and bounds on no screen, are no caret: the field's first line stands in.
    for (const Rect& bounds : { Rect {}, Rect { 400, 21000, 2, 18 } }) {
        field->setBoundsForRange(bounds);
        EXPECT_EQ(helper.caretRect(), (Rect { 120, 140, 1, 24 }));
    }
    // Located in every application, paste-mode ones too.
    auto browser = desktop.addApplication(QStringLiteral("org.gnome.Terminal"));
    auto input = desktop.addTextField(browser, Role::WebTextField);
    input->setBoundsForRange(Rect { 10, 20, 2, 18 });
    EXPECT_EQ(helper.caretRect(), (Rect { 10, 20, 2, 18 }));
}

// A focused element without text (a hidden tool bar) places nothing: the window's estimate
// stands, at the pointer inside it.
TEST_F(AccessibilityHelperTest, AFocusedElementWithoutTextLeavesTheCaretToTheWindow)
{
    auto bar = FakeElement::create(Role::Other, editor->focusedWindow());
    bar->setFrame(Rect { 12, 12, 254, 18 });
    desktop.focus(editor, bar);
    desktop.screens().setMouseLocation({ 600, 400 });
    EXPECT_EQ(helper.caretRect(), (Rect { 600, 400, 1, 16 }));
}

TEST_F(AccessibilityHelperTest, CaretEstimatedFromTheFieldOrTheWindow)
{
    struct Case {
        const char* name;
        bool fieldFrame; // the field at (100, 100) 300 × 50
        std::optional<Rect> window; // as the accessibility interface gives it
        std::optional<Rect> managedWindow; // as the window manager shows it
        bool terminal;
        Point pointer;
        std::optional<Rect> expected;
    };
    const Rect window { 100, 100, 800, 600 };
    const Case cases[] = {
        { "field: at the pointer inside it", true, window, window, false, { 200, 120 }, Rect { 200, 120, 1, 16 } },
        { "field: the pointer kept off its far edges", true, window, window, false, { 395, 145 },
            Rect { 380, 130, 1, 16 } },
        { "field: the pointer outside, its first line", true, window, window, false, { 5000, 5000 },
            Rect { 100, 100, 1, 24 } },
        { "window: at the pointer inside it", false, window, window, false, { 300, 300 }, Rect { 300, 300, 1, 16 } },
        { "window: the pointer kept off its edges", false, window, window, false, { 105, 110 },
            Rect { 120, 140, 1, 16 } },
        { "window: the pointer outside, its last line", false, window, window, false, { 0, 0 },
            Rect { 108, 668, 1, 24 } },
        { "window too small for its margins: upper bounds win", false, Rect { 100, 100, 30, 50 }, std::nullopt, false,
            { 110, 120 }, Rect { 110, 110, 1, 16 } },
        { "window lower than a line", false, Rect { 100, 100, 300, 10 }, std::nullopt, false, { 0, 0 },
            Rect { 100, 100, 1, 10 } },
        { "terminal: its last line wherever the pointer is", true, window, window, true, { 200, 120 },
            Rect { 108, 118, 1, 24 } },
        { "no accessible window: the window manager's", false, std::nullopt, Rect { 50, 60, 640, 480 }, false, { 0, 0 },
            Rect { 58, 508, 1, 24 } },
        { "a window on no screen", false, Rect { 5000, 5000, 300, 200 }, std::nullopt, false, { 0, 0 }, std::nullopt },
        { "nothing known", false, std::nullopt, std::nullopt, false, { 0, 0 }, std::nullopt },
    };
    for (const Case& c : cases) {
        field->clearFailures();
        field->setFrame(Rect { 100, 100, 300, 50 });
        if (!c.fieldFrame)
            field->setFailing(fake::AccessibilityCall::Frame);
        std::shared_ptr<FakeElement> accessibleWindow;
        if (c.window) {
            accessibleWindow = FakeElement::create(Role::Window, editor->element());
            accessibleWindow->setFrame(*c.window);
        }
        editor->setFocusedWindow(accessibleWindow);
        editor->windowFrame = c.managedWindow;
        editor->info.isTerminal = c.terminal;
        desktop.screens().setMouseLocation(c.pointer);
        EXPECT_EQ(helper.caretRect(), c.expected) << c.name;
    }
}

} // namespace
} // namespace quorvel
