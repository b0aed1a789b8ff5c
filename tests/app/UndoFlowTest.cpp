#include "app/DesktopFixture.h"
#include "platform/KeyCodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

const QString kSmile = QStringLiteral("😄");
const QString kAddress = QStringLiteral("Jane Doe\nMain Street 1\nTown");

// A Backspace right after an expansion puts back what was typed, through the keyboard hook.
class HookUndoFlowTest : public testing::Test, protected test::DesktopFixture {
protected:
    HookUndoFlowTest()
    {
        launch();
        addUserSnippet(QStringLiteral("addr"), kAddress);
    }

    void press(int64_t keyCode, uint64_t flags = 0) { desktop.pressKey(keyCode, flags); }
    bool backspaceReachedTheField() const
    {
        for (const auto& key : desktop.deliveredKeys()) {
            if (key.keyCode == keys::Delete && !key.synthetic)
                return true;
        }
        return false;
    }
    // Types the shortcode after `before` in the focused field, confirms it and lets it land.
    void expand(const std::shared_ptr<fake::FakeElement>& target, const QString& before, const QString& shortcode,
        const QString& confirm = {})
    {
        target->setValue(before);
        desktop.typeText(shortcode);
        confirm.isEmpty() ? press(keys::Return) : desktop.typeText(confirm);
        desktop.advance(1s);
        desktop.clearKeyLogs();
    }
    std::shared_ptr<fake::FakeElement> openApplication(const QString& id)
    {
        return addField(desktop.addApplication(id));
    }
    std::shared_ptr<fake::FakeElement> openWebPage()
    {
        auto input = addField(desktop.addApplication(QStringLiteral("org.example.Browser")));
        auto page = fake::FakeElement::create(Role::WebArea, input->parent());
        input->setParent(fake::FakeElement::create(Role::Other, page));
        return input;
    }
};

TEST_F(HookUndoFlowTest, BackspacePutsBackWhatWasTypedOnEveryPath)
{
    struct Case {
        const char* name;
        QString application; // empty: the editor, direct insertion
        bool web;
        QString shortcode;
        QString confirm; // empty: Return
        QString inserted;
        QString restored;
    };
    const Case cases[] = {
        { "direct, Return", {}, false, QStringLiteral(":smile"), {}, kSmile, QStringLiteral(":smile") },
        { "direct, second trigger", {}, false, QStringLiteral(":smile"), QStringLiteral(":"), kSmile,
            QStringLiteral(":smile:") },
        { "direct, multi-line snippet", {}, false, QStringLiteral(":addr"), {}, kAddress, QStringLiteral(":addr") },
        { "paste", QStringLiteral("org.gnome.Terminal"), false, QStringLiteral(":smile"), {}, kSmile,
            QStringLiteral(":smile") },
        { "paste, second trigger", QStringLiteral("org.gnome.Terminal"), false, QStringLiteral(":smile"),
            QStringLiteral(":"), kSmile, QStringLiteral(":smile:") },
        { "typed", QStringLiteral("xterm"), false, QStringLiteral(":smile"), {}, kSmile, QStringLiteral(":smile") },
        { "web, multi-line snippet", {}, true, QStringLiteral(":addr"), {}, kAddress, QStringLiteral(":addr") },
    };
    for (const Case& c : cases) {
        auto target = c.web ? openWebPage() : c.application.isEmpty() ? field : openApplication(c.application);
        if (c.application.isEmpty() && !c.web)
            desktop.setFrontmost(editor);
        expand(target, QStringLiteral("Hi "), c.shortcode, c.confirm);
        ASSERT_EQ(target->value(), QStringLiteral("Hi ") + c.inserted) << c.name;
        EXPECT_TRUE(delegate->keyboardMonitor().isUndoPending()) << c.name;

        press(keys::Delete);
        desktop.advance(1s);
        EXPECT_EQ(target->value(), QStringLiteral("Hi ") + c.restored) << c.name;
        EXPECT_EQ(target->caret(), target->value().size()) << c.name;
        EXPECT_FALSE(backspaceReachedTheField()) << c.name;
        EXPECT_FALSE(delegate->keyboardMonitor().isUndoPending()) << c.name;
        EXPECT_FALSE(popupShown()) << c.name << ": the restored shortcode is text, not an entry";

        press(keys::Delete);
        EXPECT_EQ(target->value(), QStringLiteral("Hi ") + c.restored.chopped(1)) << c.name << ": undone once only";
    }
}

// A Backspace typed while the paste is still on its way waits for it, then undoes it.
TEST_F(HookUndoFlowTest, ABackspaceTypedDuringTheInsertionUndoesIt)
{
    auto terminal = openApplication(QStringLiteral("org.gnome.Terminal"));
    terminal->setValue(QStringLiteral("Hi "));
    desktop.typeText(QStringLiteral(":smile"));
    press(keys::Return);
    press(keys::Delete);
    desktop.advance(2s);
    EXPECT_EQ(terminal->value(), QStringLiteral("Hi :smile"));
}

// A browser that shows its fields to no one (Chromium without accessibility) still deletes a
// whole emoji per Backspace: an emoji of two code points takes one, and the space before the
// shortcode stays.
TEST_F(HookUndoFlowTest, ABrowserThatHidesItsFieldGetsOneBackspaceAnEmoji)
{
    RunningApplication browser;
    browser.bundleIdentifier = QStringLiteral("chromium");
    browser.isWebBrowser = true;
    addUserSnippet(QStringLiteral("heart"), QStringLiteral("❤️"));
    auto input = addField(desktop.addApplication(browser));
    input->setFailing(fake::AccessibilityCall::Text);
    input->setFailing(fake::AccessibilityCall::ReplaceText);
    expand(input, QStringLiteral("Hi "), QStringLiteral(":heart"));
    ASSERT_EQ(input->value(), QStringLiteral("Hi ❤️"));
    press(keys::Delete);
    desktop.advance(1s);
    EXPECT_EQ(input->value(), QStringLiteral("Hi :heart"));
}

// A click while the paste is on its way: the expansion lands, but is not the user's to undo.
TEST_F(HookUndoFlowTest, AClickDuringTheInsertionForgetsTheUndoToCome)
{
    auto terminal = openApplication(QStringLiteral("org.gnome.Terminal"));
    terminal->setValue(QStringLiteral("Hi "));
    desktop.typeText(QStringLiteral(":smile"));
    press(keys::Return);
    desktop.click();
    desktop.advance(2s);
    ASSERT_EQ(terminal->value(), QStringLiteral("Hi ") + kSmile);
    EXPECT_FALSE(delegate->keyboardMonitor().isUndoPending());
    press(keys::Delete);
    desktop.advance(1s);
    EXPECT_EQ(terminal->value(), QStringLiteral("Hi "));
}

// The tap reserves the Backspace only while an undo may come.
TEST_F(HookUndoFlowTest, TheBackspaceIsWithheldOnlyWhileTheUndoWaits)
{
    EXPECT_TRUE(desktop.eventTap().withholdableKeys().empty());
    expand(field, {}, QStringLiteral(":smile"));
    EXPECT_EQ(desktop.eventTap().withholdableKeys(), std::vector<int64_t> { keys::Delete });
    desktop.advance(ExpansionUndo::Window);
    EXPECT_TRUE(desktop.eventTap().withholdableKeys().empty());
}

TEST_F(HookUndoFlowTest, AnythingInBetweenForgetsTheUndo)
{
    struct Case {
        const char* name;
        std::function<void()> between;
        QString expected; // the field after the Backspace
    };
    const Case cases[] = {
        { "the time ran out", [this] { desktop.advance(ExpansionUndo::Window + 1ms); }, QStringLiteral("Hi ") },
        { "a letter", [this] { desktop.typeText(QStringLiteral("x")); }, QStringLiteral("Hi ") + kSmile },
        { "an arrow key", [this] { press(keys::Left); }, QStringLiteral("Hi") + kSmile },
        { "Control+Backspace", [this] { press(keys::Delete, keys::ControlMask); }, QStringLiteral("Hi") },
        { "a click", [this] { desktop.click(); }, QStringLiteral("Hi ") },
        { "another application",
            [this] {
                openApplication(QStringLiteral("org.example.Notes"));
                desktop.setFrontmost(editor);
            },
            QStringLiteral("Hi ") },
        { "a new entry",
            [this] {
                desktop.typeText(QStringLiteral(":sm"));
                press(keys::Escape);
            },
            QStringLiteral("Hi ") + kSmile + QStringLiteral(":s") },
    };
    for (const Case& c : cases) {
        desktop.setFrontmost(editor);
        expand(field, QStringLiteral("Hi "), QStringLiteral(":smile"));
        c.between();
        press(keys::Delete);
        desktop.advance(1s);
        EXPECT_EQ(field->value(), c.expected) << c.name;
        EXPECT_TRUE(backspaceReachedTheField()) << c.name;
    }
}

// What stands before the caret is not what was inserted: nothing is deleted but the one
// character the Backspace takes.
TEST_F(HookUndoFlowTest, AFieldThatChangedIsLeftToTheBackspace)
{
    for (const bool web : { false, true }) {
        auto target = web ? openWebPage() : field;
        if (!web)
            desktop.setFrontmost(editor);
        expand(target, QStringLiteral("Hi "), QStringLiteral(":smile"));
        target->setValue(QStringLiteral("Hi ") + kSmile + QStringLiteral(" and more")); // the application's own doing
        test::LogCapture log;
        press(keys::Delete);
        desktop.advance(1s);
        EXPECT_EQ(target->value(), QStringLiteral("Hi ") + kSmile + QStringLiteral(" and mor")) << web;
        EXPECT_TRUE(log.lines().contains(
            QStringLiteral("[TextReplacer] The field changed since the expansion — nothing undone")))
            << web;
    }
}

TEST_F(HookUndoFlowTest, TemplateResultsAreUndoneAsInserted)
{
    desktop.pasteboard().simulateOtherApplicationWriteString(QStringLiteral("mine"));
    expand(field, QStringLiteral("see "), QStringLiteral(":clip"));
    ASSERT_EQ(field->value(), QStringLiteral("see [mine]"));
    desktop.pasteboard().simulateOtherApplicationWriteString(QStringLiteral("other")); // the template would differ now
    press(keys::Delete);
    EXPECT_EQ(field->value(), QStringLiteral("see :clip"));
}

// The same through the input method: the engine takes the Backspace and commits the typed text.
class InputMethodUndoFlowTest : public testing::Test, protected test::DesktopFixture {
protected:
    InputMethodUndoFlowTest()
        : DesktopFixture(true)
    {
        launch();
        addUserSnippet(QStringLiteral("addr"), kAddress);
        focusField();
    }

    fake::FakeInputMethod& im() { return desktop.inputMethod(); }
    void focusField() { im().focusField({ QStringLiteral("org.example.Writer"), FieldKind::Plain, std::nullopt, {} }); }
    QString text() { return im().field().text; }
};

TEST_F(InputMethodUndoFlowTest, BackspacePutsBackWhatWasTyped)
{
    struct Case {
        const char* name;
        QString shortcode;
        int64_t confirmKey;
        std::optional<QString> confirmCharacters;
        QString inserted;
        QString restored;
    };
    const Case cases[] = {
        { "Return", QStringLiteral(":smile"), keys::Return, QStringLiteral("\r"), kSmile, QStringLiteral(":smile") },
        { "second trigger", QStringLiteral(":smile"), keys::Other, QStringLiteral(":"), kSmile,
            QStringLiteral(":smile:") },
        { "multi-line snippet", QStringLiteral(":addr"), keys::Tab, QStringLiteral("\t"), kAddress,
            QStringLiteral(":addr") },
    };
    for (const Case& c : cases) {
        focusField();
        im().typeText(QStringLiteral("Hi ") + c.shortcode);
        im().pressKey(c.confirmKey, 0, c.confirmCharacters);
        ASSERT_EQ(text(), QStringLiteral("Hi ") + c.inserted) << c.name;
        EXPECT_TRUE(im().pressKey(keys::Delete)) << c.name << ": the engine takes the Backspace";
        EXPECT_EQ(text(), QStringLiteral("Hi ") + c.restored) << c.name;
        EXPECT_EQ(im().composition(), QString()) << c.name;
        EXPECT_FALSE(im().pressKey(keys::Delete)) << c.name << ": undone once only";
        EXPECT_EQ(text(), QStringLiteral("Hi ") + c.restored.chopped(1)) << c.name;
    }
}

TEST_F(InputMethodUndoFlowTest, AnythingInBetweenForgetsTheUndo)
{
    struct Case {
        const char* name;
        std::function<void()> between;
        QString expected;
    };
    const Case cases[] = {
        { "the time ran out", [this] { desktop.advance(ExpansionUndo::Window + 1ms); }, QStringLiteral("Hi ") },
        { "a letter", [this] { im().typeText(QStringLiteral("x")); }, QStringLiteral("Hi ") + kSmile },
        { "a click (the field resets)", [this] { im().reset(); }, QStringLiteral("Hi ") },
        { "another field and back",
            [this] {
                im().focusOut();
                im().focusField(im().field());
            },
            QStringLiteral("Hi ") },
    };
    for (const Case& c : cases) {
        focusField();
        im().typeText(QStringLiteral("Hi :smile"));
        im().pressKey(keys::Return);
        c.between();
        EXPECT_FALSE(im().pressKey(keys::Delete)) << c.name;
        EXPECT_EQ(text(), c.expected) << c.name;
    }
}

TEST_F(InputMethodUndoFlowTest, AFieldThatChangedIsLeftToTheBackspace)
{
    im().typeText(QStringLiteral("Hi :smile"));
    im().pressKey(keys::Return);
    // The application added text of its own, which the surrounding text shows.
    im().setFieldText(text() + QStringLiteral("!"));
    EXPECT_FALSE(im().pressKey(keys::Delete));
    EXPECT_EQ(text(), QStringLiteral("Hi ") + kSmile) << "the Backspace took the application's character";
}

} // namespace
} // namespace quorvel
