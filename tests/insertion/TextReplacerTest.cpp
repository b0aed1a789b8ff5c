#include "insertion/TextReplacer.h"

#include "insertion/AccessibilityHelper.h"
#include "insertion/PasteHelper.h"
#include "platform/KeyCodes.h"
#include "platform/fake/FakeDesktop.h"
#include "preferences/Preferences.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

const QString kSmile = QStringLiteral("\U0001F604");
const QString kDirect = QStringLiteral("[TextReplacer] Replaced via Accessibility API");
const QString kFallback = QStringLiteral("[TextReplacer] Falling back to paste method");
const QString kNotFound
    = QStringLiteral("[TextReplacer] Typed shortcode not found before the caret — nothing inserted");
const QString kPassword = QStringLiteral("[TextReplacer] A password field has the focus — nothing inserted");
const TypedShortcode kSmileTyped { QStringLiteral(":"), QStringLiteral("smile") };

int backspacesPosted(const fake::FakeKeySynthesizer& synthesizer)
{
    int count = 0;
    for (const auto& key : synthesizer.posted())
        count += key.keyCode == keys::Delete && key.keyDown ? 1 : 0;
    return count;
}

class TextReplacerTest : public testing::Test {
protected:
    TextReplacerTest()
    {
        editor = desktop.addApplication(QStringLiteral("org.example.Editor"));
        field = desktop.addTextField(editor);
        desktop.pasteboard().simulateOtherApplicationWriteString(QStringLiteral("on the clipboard"));
    }

    // The field's text as typed, caret at the end.
    void typed(const QString& text) { field->setValue(text); }
    void usePasteModeApplication()
    {
        auto terminal = desktop.addApplication(QStringLiteral("org.gnome.Terminal"));
        field = desktop.addTextField(terminal);
    }

    fake::FakeDesktop desktop;
    test::LogCapture log;
    Preferences preferences { desktop.userDefaults() };
    AccessibilityHelper accessibilityHelper { desktop.accessibility(), desktop.workspace(), desktop.screens(),
        desktop.permissions(), preferences };
    PasteHelper pasteHelper { desktop.pasteboard(), desktop.keySynthesizer(), desktop.scheduler() };
    TextReplacer replacer { accessibilityHelper, pasteHelper, desktop.pasteboard(), desktop.clock(),
        desktop.scheduler(), desktop.eventTap(), desktop.workspace() };
    std::shared_ptr<fake::FakeApplication> editor;
    std::shared_ptr<fake::FakeElement> field;
};

TEST_F(TextReplacerTest, DirectInsertionReplacesTheShortcode)
{
    typed(QStringLiteral("Hi :smile"));
    replacer.replace(6, kSmile, false, kSmileTyped);
    EXPECT_EQ(field->value(), QStringLiteral("Hi ") + kSmile) << "done before replace() returns";
    EXPECT_EQ(log.lines(), QStringList { kDirect });
    EXPECT_TRUE(desktop.keySynthesizer().posted().empty());
}

TEST_F(TextReplacerTest, DirectInsertionWaitsForTheConfirmingTrigger)
{
    typed(QStringLiteral("Hi :smile"));
    replacer.replace(6, kSmile, true, kSmileTyped);
    EXPECT_EQ(field->value(), QStringLiteral("Hi :smile")) << "the trigger has not reached the field yet";
    field->replaceSelection(QStringLiteral(":"));
    desktop.advance(10ms);
    EXPECT_EQ(field->value(), QStringLiteral("Hi ") + kSmile);
    EXPECT_EQ(log.lines(), QStringList { kDirect });
}

TEST_F(TextReplacerTest, TypedTextThatArrivesLateIsStillReplaced)
{
    typed(QStringLiteral("Hi :smil"));
    replacer.replace(6, kSmile, false, kSmileTyped);
    desktop.advance(30ms);
    field->replaceSelection(QStringLiteral("e"));
    desktop.advance(20ms);
    EXPECT_EQ(field->value(), QStringLiteral("Hi ") + kSmile);
}

TEST_F(TextReplacerTest, NeverDeletesWhatWasNotTyped)
{
    struct Case {
        const char* name;
        QString value;
        bool confirmedWithTrigger;
    };
    const Case cases[] = {
        { "the shortcode never arrives", QStringLiteral("Hi :smi"), false },
        { "the confirming trigger never arrives", QStringLiteral("Hi :smile"), true },
        { "the user moved the caret", QStringLiteral("Hi :smile there"), false },
    };
    for (const Case& c : cases) {
        log.clear();
        typed(c.value);
        replacer.replace(6, kSmile, c.confirmedWithTrigger, kSmileTyped);
        desktop.advance(200ms);
        EXPECT_EQ(field->value(), c.value) << c.name;
        EXPECT_EQ(log.lines(), QStringList { kNotFound }) << c.name;
        EXPECT_TRUE(desktop.keySynthesizer().posted().empty()) << c.name;
    }
}

TEST_F(TextReplacerTest, PasteModeApplicationsTakeThePastePathAtOnce)
{
    usePasteModeApplication();
    desktop.typeText(QStringLiteral("echo :smile:"));
    const int reads = desktop.accessibility().readCount();
    replacer.replace(6, kSmile, true, kSmileTyped);
    EXPECT_EQ(log.lines(), QStringList { kFallback });
    EXPECT_EQ(backspacesPosted(desktop.keySynthesizer()), 7) << "the shortcode and both triggers";
    desktop.advance(1s);
    EXPECT_EQ(field->value(), QStringLiteral("echo ") + kSmile);
    EXPECT_TRUE(desktop.accessibility().writes().empty());
    EXPECT_GT(desktop.accessibility().readCount(), reads);
}

TEST_F(TextReplacerTest, RefusedDirectInsertionFallsBackWithTheCaretBack)
{
    for (fake::AccessibilityCall refused :
        { fake::AccessibilityCall::SelectRange, fake::AccessibilityCall::ReplaceText }) {
        log.clear();
        field->clearFailures();
        typed(QStringLiteral("Hi :smile"));
        field->setFailing(refused);
        replacer.replace(6, kSmile, false, kSmileTyped);
        EXPECT_EQ(log.lines(), QStringList { kFallback }) << static_cast<int>(refused);
        EXPECT_EQ(field->selectedRange(), (TextRange { 9, 0 }));
        desktop.advance(1s);
        EXPECT_EQ(field->value(), QStringLiteral("Hi ") + kSmile) << static_cast<int>(refused);
    }
}

TEST_F(TextReplacerTest, ClipboardVariableReadsTheUsersClipboardOnBothPaths)
{
    const QString snippet = QStringLiteral("[{{clipboard}}]");
    const QString expected = QStringLiteral("Hi [on the clipboard]");
    typed(QStringLiteral("Hi :clip"));
    replacer.replace(5, snippet, false, { QStringLiteral(":"), QStringLiteral("clip") });
    EXPECT_EQ(field->value(), expected);

    usePasteModeApplication();
    desktop.typeText(QStringLiteral("Hi :clip"));
    replacer.replace(5, snippet, false, { QStringLiteral(":"), QStringLiteral("clip") });
    desktop.advance(1s);
    EXPECT_EQ(field->value(), expected);
    EXPECT_EQ(desktop.pasteboard().peekString(), QStringLiteral("on the clipboard"));
}

TEST_F(TextReplacerTest, AReplacementDuringAPasteWaitsForTheClipboardToComeBack)
{
    usePasteModeApplication();
    desktop.typeText(QStringLiteral(":a"));
    replacer.replace(2, QStringLiteral("A"), false, { QStringLiteral(":"), QStringLiteral("a") });
    desktop.advance(150ms); // pasted, our text still on the clipboard
    desktop.typeText(QStringLiteral(" :c"));
    replacer.replace(2, QStringLiteral("{{clipboard}}"), false, { QStringLiteral(":"), QStringLiteral("c") });
    desktop.advance(2s);
    EXPECT_EQ(field->value(), QStringLiteral("A on the clipboard"));
    EXPECT_EQ(desktop.pasteboard().peekString(), QStringLiteral("on the clipboard"));
}

// The paste path runs over tens of milliseconds, or later behind a slow paste: by then the
// user may be typing in another window. What was meant for one field never lands in another,
// and nothing is sent late.
TEST_F(TextReplacerTest, APasteNeverLandsWhereTheUserHasGoneSinceNorLate)
{
    const QString kDropped
        = QStringLiteral("[PasteHelper] The paste is no longer wanted where it was meant to go — nothing pasted");
    const struct {
        const char* name;
        qsizetype aheadCount; // Backspaces of a paste already under way; 0 = none
        bool switchApplication;
        int backspaces; // of the dropped paste
    } cases[] = {
        { "switched before the paste chord", 0, true, 7 },
        { "switched while waiting for another paste", 2, true, 0 },
        { "held back past the deadline", 60, false, 0 },
    };
    for (const auto& c : cases) {
        log.clear();
        usePasteModeApplication();
        const auto first = field;
        if (c.aheadCount > 0)
            replacer.replace(c.aheadCount, QStringLiteral("A"), false, { QStringLiteral(":"), QStringLiteral("a") });
        desktop.keySynthesizer().clearPosted();
        std::optional<ReplacementOutcome> outcome;
        replacer.replace(6, kSmile, true, kSmileTyped, [&](ReplacementOutcome o) { outcome = o; });
        const int backspaces = backspacesPosted(desktop.keySynthesizer());
        std::shared_ptr<fake::FakeElement> elsewhere;
        if (c.switchApplication) {
            desktop.advance(30ms);
            elsewhere = desktop.addTextField(desktop.addApplication(QStringLiteral("org.example.Other")));
            desktop.typeText(QStringLiteral("important"));
        }
        desktop.advance(3s);
        EXPECT_EQ(outcome, ReplacementOutcome::NotReplaced) << c.name;
        if (elsewhere) {
            EXPECT_EQ(elsewhere->value(), QStringLiteral("important")) << c.name;
        }
        EXPECT_FALSE(first->value().contains(kSmile)) << c.name;
        EXPECT_EQ(c.aheadCount > 0 ? 0 : backspaces, c.backspaces) << c.name;
        EXPECT_EQ(desktop.pasteboard().peekString(), QStringLiteral("on the clipboard")) << c.name;
        EXPECT_TRUE(log.lines().contains(kDropped)) << c.name;
    }
}

TEST_F(TextReplacerTest, NothingIsWrittenIntoAPasswordField)
{
    auto password = desktop.addTextField(editor, Role::PasswordField, QStringLiteral(":smile"));
    replacer.replace(6, kSmile, false, kSmileTyped);
    desktop.advance(1s);
    EXPECT_TRUE(desktop.accessibility().writes().empty());
    EXPECT_TRUE(desktop.keySynthesizer().posted().empty());
    EXPECT_EQ(password->value(), QStringLiteral(":smile"));
    EXPECT_EQ(log.lines(), QStringList { kPassword });

    // A field only marked secure, in a paste-mode application, where no role tells.
    log.clear();
    auto terminal = desktop.addApplication(QStringLiteral("org.gnome.Terminal"));
    auto secret = desktop.addTextField(terminal, Role::TextField, QStringLiteral(":smile"));
    secret->setSecure(true);
    replacer.replace(6, kSmile, false, kSmileTyped);
    desktop.advance(1s);
    EXPECT_TRUE(desktop.keySynthesizer().posted().empty());
    EXPECT_EQ(log.lines(), QStringList { kPassword });

    // The Return that confirmed was withheld: the form still gets it, and only it.
    replacer.replace(6, kSmile, false, { kSmileTyped.trigger, kSmileTyped.query, keys::Return });
    desktop.advance(1s);
    const std::vector<fake::PostedKey> returnPassedOn { { keys::Return, true, 0 }, { keys::Return, false, 0 } };
    EXPECT_TRUE(desktop.keySynthesizer().posted() == returnPassedOn);
}

// A hung application gets neither Backspaces nor a paste nor the Return that confirmed:
// they would land whenever it wakes, or wherever the user went meanwhile.
TEST_F(TextReplacerTest, AHungApplicationIsSentNothing)
{
    typed(QStringLiteral("Hi :smile"));
    editor->answers = false;
    replacer.replace(6, kSmile, false, { kSmileTyped.trigger, kSmileTyped.query, keys::Return });
    desktop.advance(1s);
    EXPECT_EQ(field->value(), QStringLiteral("Hi :smile"));
    EXPECT_TRUE(desktop.accessibility().writes().empty());
    EXPECT_TRUE(desktop.keySynthesizer().posted().empty());
    EXPECT_EQ(log.lines(),
        QStringList { QStringLiteral("[TextReplacer] The application does not answer — nothing inserted") });

    editor->answers = true;
    log.clear();
    replacer.replace(6, kSmile, false, kSmileTyped);
    EXPECT_EQ(field->value(), QStringLiteral("Hi ") + kSmile) << "once it answers again";
}

TEST_F(TextReplacerTest, WithoutAccessibilityThePastePathRuns)
{
    desktop.typeText(QStringLiteral("Hi :smile"));
    desktop.permissions().setAccessibility(false);
    replacer.replace(6, kSmile, false, kSmileTyped);
    EXPECT_EQ(log.lines(), QStringList { kFallback });
    desktop.advance(1s);
    EXPECT_EQ(field->value(), QStringLiteral("Hi ") + kSmile);
}

TEST_F(TextReplacerTest, LogLinesCarryNoText)
{
    typed(QStringLiteral("secret :smile"));
    replacer.replace(6, QStringLiteral("my secret text"), false, kSmileTyped);
    typed(QStringLiteral("secret :smil"));
    replacer.replace(6, QStringLiteral("my secret text"), false, kSmileTyped);
    desktop.advance(1s);
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("secret"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("smile"))) << line.toStdString();
    }
}

} // namespace
} // namespace quorvel
