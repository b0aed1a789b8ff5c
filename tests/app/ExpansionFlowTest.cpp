#include "app/DesktopFixture.h"
#include "platform/KeyCodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

const QString kSmile = QStringLiteral("😄");
const QString kSmiley = QStringLiteral("😃");
const QString kThumbsUp = QStringLiteral("👍");
const QString kShrug = QStringLiteral("¯\\_(ツ)_/¯");

class ExpansionFlowTest : public testing::Test, protected test::DesktopFixture {
protected:
    ExpansionFlowTest() { launch(); }

    void press(int64_t keyCode, uint64_t flags = 0) { desktop.pressKey(keyCode, flags); }
    // Whether the last key press reached the application.
    bool lastKeyDelivered(int64_t keyCode) const
    {
        const auto& delivered = desktop.deliveredKeys();
        return !delivered.empty() && delivered.back().keyCode == keyCode;
    }
    QStringList resultTriggers()
    {
        QStringList triggers;
        for (const Snippet& s : viewModel().results())
            triggers.append(s.trigger);
        return triggers;
    }
    std::shared_ptr<fake::FakeElement> openTerminal()
    {
        return addField(desktop.addApplication(QStringLiteral("org.gnome.Terminal")));
    }
};

TEST_F(ExpansionFlowTest, AShortcodeOpensThePopupAtTheCaret)
{
    desktop.typeText(QStringLiteral("Hi :"));
    EXPECT_FALSE(popupShown()) << "the trigger alone shows nothing";
    desktop.typeText(QStringLiteral("sm"));
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(resultTriggers(), (QStringList { QStringLiteral("smile"), QStringLiteral("smiley") }));
    EXPECT_EQ(viewModel().query(), QStringLiteral("sm"));
    // The caret as the field reported it when the popup opened: the "s" was still on its way.
    EXPECT_EQ(shell.surface->frame(), panelFrameAt(4, 2));
    EXPECT_TRUE(delegate->keyboardMonitor().isIntercepting());
    EXPECT_EQ(field->value(), QStringLiteral("Hi :sm")) << "typing reaches the field as usual";
    desktop.advance(AppDelegate::CaretRefreshDelay);
    EXPECT_EQ(shell.surface->frame(), panelFrameAt(6, 2)) << "the popup follows the caret";
}

// An application that shows nothing to the accessibility interface (xterm): the window the
// window manager shows places the popup, at the window's last line, where a terminal types.
TEST_F(ExpansionFlowTest, WithoutAccessibilityThePopupStandsAtTheWindowsLastLine)
{
    RunningApplication info;
    info.bundleIdentifier = QStringLiteral("xterm");
    info.isTerminal = true;
    auto xterm = desktop.addApplication(info);
    xterm->windowFrame = Rect { 200, 300, 640, 400 };
    desktop.setFrontmost(xterm);
    desktop.typeText(QStringLiteral(":sm"));
    ASSERT_TRUE(popupShown());
    // The last line, 24 high and 8 inside the window, and the popup 4 below it.
    EXPECT_EQ(shell.surface->frame(), (Rect { 208, 696, 320, 136 }));
}

// Reading the caret asks the application; a keystroke that updates the popup does not wait for it.
TEST_F(ExpansionFlowTest, TheCaretIsReadOncePerEntryAndAgainOffTheKeystroke)
{
    desktop.typeText(QStringLiteral("Hi :"));
    desktop.advance(1ms); // the trigger key has been handled: the entry's caret is read
    const int beforeLetters = desktop.accessibility().readCount();
    desktop.typeText(QStringLiteral("sm"));
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(desktop.accessibility().readCount(), beforeLetters) << "a letter asked the application";
    EXPECT_EQ(shell.surface->frame(), panelFrameAt(4, 2));

    desktop.advance(AppDelegate::CaretRefreshDelay);
    EXPECT_EQ(shell.surface->frame(), panelFrameAt(6, 2));
    const int afterRefresh = desktop.accessibility().readCount();
    EXPECT_GT(afterRefresh, beforeLetters);

    desktop.typeText(QStringLiteral("i"));
    EXPECT_EQ(desktop.accessibility().readCount(), afterRefresh);
    EXPECT_EQ(shell.surface->frame(), panelFrameAt(6, 2));
    desktop.advance(AppDelegate::CaretRefreshDelay);
    EXPECT_EQ(shell.surface->frame(), panelFrameAt(7, 2));
}

TEST_F(ExpansionFlowTest, ConfirmingKeysInsertDirectly)
{
    struct Case {
        const char* name;
        int64_t keyCode;
        QString characters; // typed instead of a key code when not empty
    };
    const Case cases[] = {
        { "Return", keys::Return, {} },
        { "Tab", keys::Tab, {} },
        { "a second trigger", 0, QStringLiteral(":") },
    };
    for (const Case& c : cases) {
        field->setValue(QStringLiteral("Hi "));
        desktop.typeText(QStringLiteral(":smile"));
        ASSERT_TRUE(popupShown()) << c.name;
        if (c.characters.isEmpty())
            press(c.keyCode);
        else
            desktop.typeText(c.characters);
        desktop.advance(100ms);
        EXPECT_EQ(field->value(), QStringLiteral("Hi ") + kSmile) << c.name;
        EXPECT_EQ(field->caret(), 5) << c.name;
        EXPECT_FALSE(popupShown()) << c.name;
        EXPECT_FALSE(delegate->keyboardMonitor().isIntercepting()) << c.name;
        EXPECT_TRUE(delegate->triggerDetector().state.isIdle()) << c.name;
    }
    EXPECT_EQ(uses(QStringLiteral("smile")), 3);
    for (const auto& key : desktop.deliveredKeys()) {
        EXPECT_NE(key.keyCode, keys::Return) << "a confirming Return is withheld";
        EXPECT_NE(key.keyCode, keys::Tab) << "a confirming Tab is withheld";
    }
}

TEST_F(ExpansionFlowTest, ArrowsSteerThePopupAndAreWithheld)
{
    desktop.typeText(QStringLiteral(":sm"));
    press(keys::Down);
    EXPECT_EQ(viewModel().selectedIndex(), 1);
    EXPECT_FALSE(lastKeyDelivered(keys::Down));
    press(keys::Down, keys::SuperMask);
    EXPECT_EQ(viewModel().selectedIndex(), 0) << "command held still moves, and wraps";
    press(keys::Up);
    EXPECT_EQ(viewModel().selectedIndex(), 1);

    press(keys::Return);
    EXPECT_EQ(field->value(), kSmiley);
}

TEST_F(ExpansionFlowTest, LeftReachesTheFieldAndNothingWrongIsDeleted)
{
    test::LogCapture log;
    desktop.typeText(QStringLiteral("x:sm"));
    // Without a skin-tone row Left does nothing in the popup and reaches the field.
    press(keys::Left);
    EXPECT_TRUE(lastKeyDelivered(keys::Left));
    EXPECT_EQ(delegate->triggerDetector().state, TriggerDetector::State::accumulating(QStringLiteral("sm")));
    // The caret now stands inside the shortcode: confirming must not delete "x:s", and the
    // Return goes on to the field rather than into nothing.
    press(keys::Return);
    desktop.advance(1s);
    EXPECT_EQ(field->value(), QStringLiteral("x:sm"));
    EXPECT_TRUE(lastKeyDelivered(keys::Return));
    EXPECT_EQ(log.lines(),
        QStringList { QStringLiteral("[TextReplacer] Typed shortcode not found before the caret — nothing inserted") });
}

// Fields of any length, in toolkits that count code points (GTK) or UTF-16 units (Qt): the
// shortcode is replaced by reading only the text right before the caret. Where it is no
// longer there, nothing is deleted and Return goes on to the field.
TEST_F(ExpansionFlowTest, FieldsOfAnyLengthAreReadOnlyBeforeTheCaret)
{
    const QString tenThousand = QStringLiteral("word 😀 né ").repeated(1000);
    struct Case {
        const char* name;
        fake::TextPositions positions;
        QString before;
        bool changedMeanwhile; // the application changed the shortcode before Return
    };
    const Case cases[] = {
        { "GTK: an emoji before the caret", fake::TextPositions::CodePoints, QStringLiteral("a😀 "), false },
        { "Qt: an emoji before the caret", fake::TextPositions::Utf16Units, QStringLiteral("a😀 "), false },
        { "GTK: ten thousand characters", fake::TextPositions::CodePoints, tenThousand, false },
        { "Qt: ten thousand characters", fake::TextPositions::Utf16Units, tenThousand, false },
        { "the shortcode gone from a long field", fake::TextPositions::CodePoints, tenThousand, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setPositions(c.positions);
        field->setValue(c.before);
        const long long read = desktop.accessibility().textUnitsRead();
        desktop.typeText(QStringLiteral(":smile"));
        ASSERT_TRUE(popupShown());
        if (c.changedMeanwhile)
            field->setValue(c.before + QStringLiteral(":smirk"));
        press(keys::Return);
        desktop.advance(200ms);
        if (c.changedMeanwhile) {
            EXPECT_EQ(field->value(), c.before + QStringLiteral(":smirk"));
            EXPECT_TRUE(lastKeyDelivered(keys::Return));
        } else {
            EXPECT_EQ(field->value(), c.before + kSmile);
            EXPECT_EQ(field->caret(), field->value().size());
        }
        EXPECT_FALSE(popupShown());
        EXPECT_LT(desktop.accessibility().textUnitsRead() - read, 200) << "more than the text near the caret was read";
    }
}

// Keys typed straight after Return wait until the insertion has landed, then follow it in
// their order, and still pass the detector: a new shortcode among them works.
TEST_F(ExpansionFlowTest, KeysTypedDuringAnInsertionFollowIt)
{
    for (const bool paste : { true, false }) {
        auto target = paste ? openTerminal() : addField(desktop.addApplication(QStringLiteral("org.example.Notes")));
        desktop.typeText(QStringLiteral("abc :smile"));
        press(keys::Return);
        desktop.typeText(QStringLiteral(" def :thu"));
        desktop.advance(2s);
        EXPECT_EQ(target->value(), QStringLiteral("abc ") + kSmile + QStringLiteral(" def :thu"))
            << (paste ? "paste" : "direct");
        EXPECT_TRUE(popupShown()) << "the held keys pass the detector";
        press(keys::Escape);
    }
}

// GTK 4 refuses the text and leaves the shortcode selected: the paste replaces the selection
// and nothing before it.
TEST_F(ExpansionFlowTest, APasteOverTheSelectionARefusedWriteLeft)
{
    field->setFailing(fake::AccessibilityCall::ReplaceText);
    field->setSelectionSticks(true);
    desktop.typeText(QStringLiteral("hello world :smile"));
    press(keys::Return);
    desktop.advance(1s);
    EXPECT_EQ(field->value(), QStringLiteral("hello world ") + kSmile);
}

// xterm binds no key to the clipboard: the text is typed, and the clipboard stays as it was.
TEST_F(ExpansionFlowTest, ApplicationsWithoutAPasteKeyGetTheTextTyped)
{
    auto xterm = addField(desktop.addApplication(QStringLiteral("xterm")));
    desktop.pasteboard().simulateOtherApplicationWriteString(QStringLiteral("mine"));
    const size_t clipboardWrites = desktop.pasteboard().history().size();
    desktop.typeText(QStringLiteral("ls :smile"));
    press(keys::Return);
    desktop.advance(1s);
    EXPECT_EQ(xterm->value(), QStringLiteral("ls ") + kSmile);
    EXPECT_EQ(desktop.keySynthesizer().typedTexts(), QStringList { kSmile });
    EXPECT_EQ(desktop.pasteboard().history().size(), clipboardWrites) << "the clipboard is left alone";
    EXPECT_FALSE(popupShown());
}

TEST_F(ExpansionFlowTest, PasteModeApplicationsGetTheTextByPaste)
{
    auto terminal = openTerminal();
    const std::vector<PasteboardItem> clipboard { { QStringLiteral("text/html"), "<i>mine</i>" },
        { kPlainTextType, "mine" }, { QStringLiteral("image/png"), QByteArray("\x89PNG", 4) } };
    desktop.pasteboard().simulateOtherApplicationWrite(clipboard);
    struct Case {
        const char* name;
        bool confirmWithTrigger;
        int backspaces;
    };
    for (const Case& c : { Case { "Return", false, 6 }, Case { "a second trigger", true, 7 } }) {
        terminal->setValue(QStringLiteral("echo "));
        desktop.keySynthesizer().clearPosted();
        desktop.typeText(QStringLiteral(":smile"));
        c.confirmWithTrigger ? desktop.typeText(QStringLiteral(":")) : press(keys::Return);
        int posted = 0;
        for (const auto& key : desktop.keySynthesizer().posted())
            posted += key.keyCode == keys::Delete && key.keyDown ? 1 : 0;
        EXPECT_EQ(posted, c.backspaces) << c.name;
        desktop.advance(1s);
        EXPECT_EQ(terminal->value(), QStringLiteral("echo ") + kSmile) << c.name;
        EXPECT_EQ(desktop.pasteboard().items(), clipboard) << c.name;
    }
}

TEST_F(ExpansionFlowTest, WebContentGetsTheTextByPaste)
{
    // A browser not on any list, its field inside a page.
    auto browser = desktop.addApplication(QStringLiteral("org.example.Browser"));
    auto page = fake::FakeElement::create(Role::WebArea);
    auto input = addField(browser);
    page->setParent(input->parent());
    input->setParent(fake::FakeElement::create(Role::Other, page));
    test::LogCapture log;
    desktop.typeText(QStringLiteral("see :shrug"));
    EXPECT_TRUE(popupShown());
    press(keys::Tab);
    desktop.advance(1s);
    EXPECT_EQ(input->value(), QStringLiteral("see ") + kShrug);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("[TextReplacer] Falling back to paste method")));
    EXPECT_TRUE(desktop.accessibility().writes().empty());
}

TEST_F(ExpansionFlowTest, BlockedApplicationsAreLeftAlone)
{
    for (const QString& blocked : { QStringLiteral("org.keepassxc.KeePassXC"), QStringLiteral("org.example.Chat") }) {
        desktop.userDefaults().setStringList(prefkeys::BlacklistedApps, { QStringLiteral("org.example.Chat") });
        auto chat = addField(desktop.addApplication(blocked));
        desktop.typeText(QStringLiteral(":smile"));
        press(keys::Return);
        desktop.advance(1s);
        EXPECT_FALSE(popupShown()) << blocked.toStdString();
        EXPECT_TRUE(delegate->triggerDetector().state.isIdle());
        EXPECT_EQ(chat->value(), QStringLiteral(":smile")) << "every key reached the application";
        EXPECT_TRUE(lastKeyDelivered(keys::Return));
    }
}

TEST_F(ExpansionFlowTest, SwitchedOffNothingHappensAndAnEntryWaits)
{
    desktop.typeText(QStringLiteral(":sm"));
    delegate->expansionSwitch().toggle();
    desktop.typeText(QStringLiteral("il"));
    EXPECT_FALSE(popupShown()) << "an open popup would withhold the application's keys";
    press(keys::Down);
    EXPECT_TRUE(lastKeyDelivered(keys::Down)) << "not withheld while switched off";
    EXPECT_EQ(delegate->triggerDetector().state, TriggerDetector::State::accumulating(QStringLiteral("sm")));

    delegate->expansionSwitch().toggle();
    desktop.typeText(QStringLiteral("e"));
    EXPECT_EQ(viewModel().query(), QStringLiteral("sme")) << "the entry goes on from where it was";
    EXPECT_FALSE(popupShown());
    press(keys::Return);
    EXPECT_EQ(field->value(), QStringLiteral(":smile")) << "nothing matched: Return reached the field";
    EXPECT_TRUE(lastKeyDelivered(keys::Return));
    EXPECT_EQ(uses(QStringLiteral("smile")), 0);
}

TEST_F(ExpansionFlowTest, NoMatchesClosesThePopupWhileTheEntryGoesOn)
{
    desktop.typeText(QStringLiteral(":smx"));
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(delegate->keyboardMonitor().isIntercepting());
    EXPECT_EQ(viewModel().query(), QStringLiteral("smx"));
    press(keys::Delete);
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(field->value(), QStringLiteral(":sm"));
    press(keys::Escape);
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(lastKeyDelivered(keys::Escape)) << "the popup's Escape is withheld";
    EXPECT_EQ(field->value(), QStringLiteral(":sm"));
}

TEST_F(ExpansionFlowTest, ClickingARowInsertsIt)
{
    desktop.typeText(QStringLiteral("I :smile"));
    viewModel().selectItem(1);
    EXPECT_EQ(field->value(), QStringLiteral("I ") + kSmiley);
    EXPECT_TRUE(delegate->triggerDetector().state.isIdle());
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(uses(QStringLiteral("smiley")), 1);
    desktop.typeText(QStringLiteral("!"));
    EXPECT_EQ(field->value(), QStringLiteral("I ") + kSmiley + QStringLiteral("!")) << "no entry is left behind";
}

TEST_F(ExpansionFlowTest, SwitchingApplicationsDropsTheEntry)
{
    desktop.typeText(QStringLiteral(":smi"));
    int cancels = 0;
    auto previous = delegate->triggerDetector().onCancel;
    delegate->triggerDetector().onCancel = [&] {
        ++cancels;
        previous();
    };
    auto other = addField(desktop.addApplication(QStringLiteral("org.example.Notes")));
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(delegate->triggerDetector().state.isIdle());
    EXPECT_EQ(cancels, 0);
    desktop.typeText(QStringLiteral("le"));
    press(keys::Return);
    EXPECT_EQ(other->value(), QStringLiteral("le"));
    EXPECT_EQ(field->value(), QStringLiteral(":smi"));
    EXPECT_EQ(uses(QStringLiteral("smile")), 0);
}

TEST_F(ExpansionFlowTest, CommandVDuringAnEntryCancelsIt)
{
    desktop.pasteboard().simulateOtherApplicationWriteString(QStringLiteral(" pasted"));
    desktop.typeText(QStringLiteral(":smi"));
    press(keys::V, keys::SuperMask);
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(delegate->triggerDetector().state.isIdle());
    EXPECT_EQ(field->value(), QStringLiteral(":smi pasted"));
}

TEST_F(ExpansionFlowTest, SkinToneVariantIsCountedUnderItsBase)
{
    desktop.typeText(QStringLiteral("ok :thumbsup"));
    press(keys::Right);
    EXPECT_FALSE(lastKeyDelivered(keys::Right)) << "opening the row withholds the key";
    EXPECT_TRUE(viewModel().skinToneMode());
    EXPECT_TRUE(delegate->keyboardMonitor().shouldConsumeArrows());
    press(keys::Right);
    press(keys::Right);
    press(keys::Left);
    EXPECT_EQ(viewModel().skinToneSelectedIndex(), 1);
    press(keys::Return);
    EXPECT_EQ(field->value(), QStringLiteral("ok ") + kThumbsUp + QStringLiteral("\U0001F3FB"));
    EXPECT_EQ(uses(QStringLiteral("thumbsup")), 1);
    EXPECT_FALSE(delegate->keyboardMonitor().shouldConsumeArrows());
    for (const auto& key : desktop.deliveredKeys())
        EXPECT_TRUE(key.keyCode != keys::Left && key.keyCode != keys::Right);
}

TEST_F(ExpansionFlowTest, LeftOnTheFirstCellClosesTheRow)
{
    desktop.typeText(QStringLiteral(":thumbsup"));
    press(keys::Right);
    press(keys::Left);
    EXPECT_FALSE(viewModel().skinToneMode());
    EXPECT_FALSE(delegate->keyboardMonitor().shouldConsumeArrows());
    EXPECT_FALSE(lastKeyDelivered(keys::Left)) << "the Left that closes the row is the popup's";
    press(keys::Left);
    EXPECT_TRUE(lastKeyDelivered(keys::Left));
}

TEST_F(ExpansionFlowTest, EntriesThatTakeNoToneOpenNoSkinToneRow)
{
    const struct {
        const char* shortcode;
        QString replacement;
    } cases[] = {
        { ":shrug", kShrug },
        // One character each, so a modifier would have joined them, but neither takes a tone.
        { ":smile", kSmile },
        { ":cat1", QStringLiteral("🐱") },
    };
    for (const auto& c : cases) {
        desktop.typeText(QString::fromUtf8(c.shortcode));
        ASSERT_TRUE(viewModel().selectedSnippet()) << c.shortcode;
        EXPECT_EQ(viewModel().selectedSnippet()->replacement, c.replacement) << c.shortcode;
        press(keys::Right);
        EXPECT_FALSE(viewModel().skinToneMode()) << c.shortcode;
        EXPECT_FALSE(delegate->keyboardMonitor().shouldConsumeArrows()) << c.shortcode;
        EXPECT_TRUE(lastKeyDelivered(keys::Right)) << c.shortcode;
        press(keys::Return);
        EXPECT_TRUE(field->value().endsWith(c.replacement)) << c.shortcode << " is inserted untoned";
        desktop.typeText(QStringLiteral(" "));
    }
}

TEST_F(ExpansionFlowTest, NeverMoreThanEightResults)
{
    desktop.typeText(QStringLiteral(":cat"));
    EXPECT_EQ(viewModel().resultCount(), 8);
    EXPECT_EQ(shell.surface->frame().height, 352);
}

TEST_F(ExpansionFlowTest, UserSnippetsFillInTheirVariables)
{
    desktop.pasteboard().simulateOtherApplicationWriteString(QStringLiteral("copied"));
    desktop.typeText(QStringLiteral(":clip"));
    press(keys::Return);
    EXPECT_EQ(field->value(), QStringLiteral("[copied]"));

    desktop.typeText(QStringLiteral(" :sig"));
    desktop.typeText(QStringLiteral(":"));
    desktop.advance(100ms);
    EXPECT_EQ(field->value(), QStringLiteral("[copied] Best regards"));
}

TEST_F(ExpansionFlowTest, KeysThatArriveLateAreWaitedFor)
{
    // On a real desktop keys reach the application after the tap has seen them.
    desktop.setDeliveryDelay(20ms);
    desktop.typeText(QStringLiteral(":smile"));
    press(keys::Return);
    desktop.advance(200ms);
    EXPECT_EQ(field->value(), kSmile);

    field->setValue({});
    desktop.typeText(QStringLiteral(":smile:"));
    desktop.advance(200ms);
    EXPECT_EQ(field->value(), kSmile);
}

TEST_F(ExpansionFlowTest, PasswordFieldsAreLeftAlone)
{
    auto password = addField(editor, Role::PasswordField);
    desktop.typeText(QStringLiteral(":smile"));
    press(keys::Return);
    desktop.advance(1s);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(password->value(), QStringLiteral(":smile"));
    EXPECT_TRUE(desktop.accessibility().writes().empty());

    // An entry begun elsewhere, then a click into the password field and on a row.
    desktop.focus(editor, field);
    desktop.typeText(QStringLiteral(":smi"));
    desktop.focus(editor, password);
    viewModel().selectItem(0);
    desktop.advance(1s);
    EXPECT_EQ(password->value(), QStringLiteral(":smile"));
    EXPECT_TRUE(desktop.keySynthesizer().posted().empty());
    EXPECT_TRUE(desktop.accessibility().writes().empty());
}

// A page script turns the focused input into a password field while the popup shows.
TEST_F(ExpansionFlowTest, AFieldThatBecomesAPasswordFieldEndsTheEntryUnused)
{
    desktop.typeText(QStringLiteral("pin :smi"));
    ASSERT_TRUE(popupShown());
    field->setSecure(true);
    desktop.typeText(QStringLiteral("le"));
    press(keys::Return);
    desktop.advance(1s);
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(lastKeyDelivered(keys::Return)) << "Return reaches the field";
    EXPECT_EQ(field->value(), QStringLiteral("pin :smile"));
    EXPECT_EQ(uses(QStringLiteral("smile")), 0);
    EXPECT_TRUE(desktop.accessibility().writes().empty());
}

} // namespace
} // namespace quorvel
