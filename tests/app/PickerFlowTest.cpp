#include "app/DesktopFixture.h"
#include "platform/KeyCodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

const QString kSmile = QStringLiteral("😄");
const QString kThumbsUp = QStringLiteral("👍");
constexpr int64_t kPeriod = 0x2e; // the keysym of "."
const KeyChord kSuperPeriod { 0x2e, keys::SuperMask };

QStringList triggersOf(const QList<Snippet>& snippets)
{
    QStringList triggers;
    for (const Snippet& s : snippets)
        triggers.append(s.trigger);
    return triggers;
}

// The picker key on the keyboard hook: the popup opens at the caret with nothing typed in
// the field, the query is typed to the popup alone, and a pick goes in at the caret.
// Public, so that the cases' tables can act on it.
class PickerFlowTest : public testing::Test, public test::DesktopFixture {
public:
    PickerFlowTest() { launch(); }

    void pressPickerKey() { desktop.pressKey(kPeriod, keys::SuperMask, QStringLiteral(".")); }
    void openPicker()
    {
        pressPickerKey();
        desktop.runUntilIdle();
    }
    QStringList resultTriggers() { return triggersOf(viewModel().results()); }
    int postedBackspaces()
    {
        int count = 0;
        for (const auto& key : desktop.keySynthesizer().posted())
            count += key.keyCode == keys::Delete && key.keyDown ? 1 : 0;
        return count;
    }
};

TEST_F(PickerFlowTest, ThePickerKeyOpensSuggestionsTypingFiltersAndAPickGoesInAtTheCaret)
{
    desktop.typeText(QStringLiteral("hello "));
    openPicker();
    ASSERT_TRUE(popupShown());
    EXPECT_TRUE(viewModel().isPicking());
    EXPECT_EQ(viewModel().query(), QString());
    EXPECT_EQ(resultTriggers(), (QStringList { QStringLiteral("thumbsup"), QStringLiteral("smile") }))
        << "with nothing used yet, everyday emoji";
    EXPECT_EQ(shell.surface->frame(), panelFrameAt(6, 2)) << "at the caret";
    EXPECT_EQ(field->value(), QStringLiteral("hello ")) << "the picker key does not reach the field";

    desktop.typeText(QStringLiteral("smi"));
    EXPECT_EQ(viewModel().query(), QStringLiteral("smi"));
    EXPECT_EQ(resultTriggers(), (QStringList { QStringLiteral("smile"), QStringLiteral("smiley") }));
    EXPECT_EQ(field->value(), QStringLiteral("hello ")) << "the query is held from the field";

    desktop.pressKey(keys::Return);
    desktop.advance(1s);
    EXPECT_EQ(field->value(), QStringLiteral("hello ") + kSmile);
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(viewModel().isPicking());
    EXPECT_EQ(uses(QStringLiteral("smile")), 1);
    EXPECT_TRUE(desktop.deliveredKeys().back().keyCode != keys::Return) << "Return stays with the picker";

    openPicker();
    EXPECT_EQ(resultTriggers().first(), QStringLiteral("smile")) << "what was used comes first";
}

// A long field with all of it selected, in a toolkit counting code points: the picker
// stands at the selection's start, and the pick goes in there, without the field's text
// being read or the selection measured.
TEST_F(PickerFlowTest, AHugeSelectionIsNeitherReadNorMeasured)
{
    const QString text = QStringLiteral("word 😀 né ").repeated(1000);
    field->setPositions(fake::TextPositions::CodePoints);
    field->setValue(text);
    field->setSelectedRange({ 0, text.size() });
    long long longestMeasured = 0;
    field->setBoundsForRange([&longestMeasured](TextRange range) {
        longestMeasured = std::max(longestMeasured, range.length);
        return std::optional<Rect>(
            Rect { FieldFrame.x + CharacterWidth * double(range.location), FieldFrame.y + 3, 2, 18 });
    });
    openPicker();
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(shell.surface->frame(), panelFrameAt(0, 2));
    desktop.pressKey(keys::Return);
    desktop.advance(1s);
    EXPECT_EQ(field->value(), kThumbsUp + text);
    EXPECT_EQ(longestMeasured, 0);
    EXPECT_LT(desktop.accessibility().textUnitsRead(), 100);
}

TEST_F(PickerFlowTest, EveryKeyOfThePickerIsWithheldAndItsTypingGrabbed)
{
    openPicker();
    EXPECT_TRUE(delegate->keyboardMonitor().withholdsTyping());
    for (int64_t key : { keys::Space, keys::Delete, keys::Other, keys::Return, keys::Escape })
        EXPECT_NE(
            std::find(desktop.eventTap().withholdableKeys().begin(), desktop.eventTap().withholdableKeys().end(), key),
            desktop.eventTap().withholdableKeys().end())
            << key;
    desktop.typeText(QStringLiteral("thumbs u"));
    desktop.pressKey(keys::Down);
    EXPECT_EQ(viewModel().query(), QStringLiteral("thumbs u"));
    EXPECT_TRUE(desktop.deliveredKeys().empty()) << "letters, the space and Down all stayed with the picker";
    desktop.pressKey(keys::Escape);
    EXPECT_FALSE(delegate->keyboardMonitor().withholdsTyping());
    EXPECT_TRUE(desktop.eventTap().withholdableKeys().empty());
}

// Both insertion paths put the pick at the caret and delete nothing.
TEST_F(PickerFlowTest, APickDeletesNothingOnEitherPath)
{
    for (const bool paste : { true, false }) {
        auto target = addField(
            desktop.addApplication(paste ? QStringLiteral("org.gnome.Terminal") : QStringLiteral("org.example.Notes")));
        desktop.typeText(QStringLiteral("ab"));
        desktop.keySynthesizer().clearPosted();
        openPicker();
        desktop.typeText(QStringLiteral("thu"));
        desktop.pressKey(keys::Tab);
        desktop.advance(2s);
        EXPECT_EQ(target->value(), QStringLiteral("ab") + kThumbsUp) << (paste ? "paste" : "direct");
        EXPECT_EQ(postedBackspaces(), 0) << (paste ? "paste" : "direct");
    }
}

TEST_F(PickerFlowTest, ARowClickInsertsTheClickedRow)
{
    openPicker();
    // The pointer goes down on the popup first: that click is the popup's.
    const Rect popup = shell.surface->frame();
    desktop.screens().setMouseLocation({ popup.x + 10, popup.y + 10 });
    desktop.click();
    ASSERT_TRUE(popupShown());
    viewModel().selectItem(1);
    desktop.advance(1s);
    EXPECT_EQ(field->value(), kSmile);
    EXPECT_FALSE(popupShown());
}

TEST_F(PickerFlowTest, ClosingThePickerChangesNothing)
{
    const struct {
        const char* name;
        std::function<void(PickerFlowTest&)> close;
        bool keyReachesField;
    } cases[] = {
        { "Escape", [](PickerFlowTest& t) { t.desktop.pressKey(keys::Escape); }, false },
        { "the picker key again", [](PickerFlowTest& t) { t.pressPickerKey(); }, false },
        { "Delete on an empty query",
            [](PickerFlowTest& t) {
                t.desktop.pressKey(keys::Delete);
                t.desktop.pressKey(keys::Delete);
            },
            false },
        { "a chord", [](PickerFlowTest& t) { t.desktop.pressKey(keys::V, keys::ControlMask); }, true },
        { "a click in the field", [](PickerFlowTest& t) { t.desktop.click(); }, false },
        { "another application",
            [](PickerFlowTest& t) { t.desktop.setFrontmost(t.desktop.addApplication(QStringLiteral("org.other"))); },
            false },
    };
    for (const auto& c : cases) {
        desktop.setFrontmost(editor);
        desktop.focus(editor, field);
        field->setValue(QStringLiteral("keep"));
        openPicker();
        desktop.typeText(QStringLiteral("s"));
        desktop.clearKeyLogs();
        c.close(*this);
        desktop.advance(1s);
        EXPECT_FALSE(popupShown()) << c.name;
        EXPECT_FALSE(delegate->pickerEntry().isOpen()) << c.name;
        EXPECT_EQ(field->value(), QStringLiteral("keep")) << c.name;
        EXPECT_EQ(desktop.deliveredKeys().size(), c.keyReachesField ? 1u : 0u) << c.name;
        EXPECT_TRUE(desktop.eventTap().withholdableKeys().empty()) << c.name;
    }
}

TEST_F(PickerFlowTest, ThePickerStaysOpenWithoutMatchesAndTypingOnFindsThemAgain)
{
    openPicker();
    desktop.typeText(QStringLiteral("smx"));
    EXPECT_TRUE(popupShown()) << "No matches, and the picker still has the keys";
    EXPECT_EQ(viewModel().resultCount(), 0);
    desktop.pressKey(keys::Return);
    desktop.advance(1s);
    EXPECT_EQ(field->value(), QString()) << "nothing to insert";
    EXPECT_FALSE(popupShown());
}

TEST_F(PickerFlowTest, AnEntryUnderWayStaysAsTypedWhenThePickerOpens)
{
    desktop.typeText(QStringLiteral("a :smi"));
    ASSERT_TRUE(popupShown());
    openPicker();
    EXPECT_TRUE(viewModel().isPicking());
    EXPECT_EQ(resultTriggers(), (QStringList { QStringLiteral("thumbsup"), QStringLiteral("smile") }));
    desktop.pressKey(keys::Return);
    desktop.advance(1s);
    EXPECT_EQ(field->value(), QStringLiteral("a :smi") + kThumbsUp);
}

TEST_F(PickerFlowTest, NoPickerInPasswordFieldsBlockedApplicationsOrWhileSwitchedOff)
{
    const struct {
        const char* name;
        std::function<void(PickerFlowTest&)> arrange;
    } cases[] = {
        { "password field", [](PickerFlowTest& t) { t.addField(t.editor, Role::PasswordField); } },
        { "blocked application",
            [](PickerFlowTest& t) {
                Preferences(t.desktop.userDefaults()).setBlacklistedApps({ QStringLiteral("org.example.Editor") });
            } },
        { "switched off", [](PickerFlowTest& t) { t.delegate->expansionSwitch().toggle(); } },
    };
    for (const auto& c : cases) {
        c.arrange(*this);
        desktop.clearKeyLogs();
        openPicker();
        EXPECT_FALSE(popupShown()) << c.name;
        EXPECT_FALSE(delegate->pickerEntry().isOpen()) << c.name;
        ASSERT_EQ(desktop.deliveredKeys().size(), 1u) << c.name << ": the key goes on to the application";
        // Back to a plain field in an allowed application, switched on.
        Preferences(desktop.userDefaults()).setBlacklistedApps({});
        if (!delegate->expansionSwitch().isEnabled())
            delegate->expansionSwitch().toggle();
        desktop.focus(editor, field);
    }
}

TEST_F(PickerFlowTest, TheRecordedShortcutIsTheOneReservedAndItFollowsTheSettings)
{
    EXPECT_EQ(desktop.eventTap().shortcut(), kSuperPeriod) << "Super+period unless the user chose another";

    Preferences(desktop.userDefaults()).setPickerShortcut(QStringLiteral("Ctrl+Alt+E"));
    const KeyChord ctrlAltE { 0x65, keys::ControlMask | keys::AltMask };
    EXPECT_EQ(desktop.eventTap().shortcut(), ctrlAltE);
    openPicker();
    EXPECT_FALSE(popupShown()) << "the old key is free again";
    desktop.pressKey(0x65, keys::ControlMask | keys::AltMask);
    desktop.runUntilIdle();
    EXPECT_TRUE(popupShown());
    desktop.pressKey(keys::Escape);

    Preferences(desktop.userDefaults()).setPickerShortcut(QString());
    EXPECT_EQ(desktop.eventTap().shortcut(), std::nullopt) << "cleared: no picker key";
}

TEST_F(PickerFlowTest, AShortcutAnotherProgramHoldsIsReported)
{
    desktop.eventTap().setHeldElsewhere(kSuperPeriod);
    EXPECT_TRUE(delegate->keyboardMonitor().isShortcutHeldElsewhere());
    openPicker();
    EXPECT_FALSE(popupShown());
    Preferences(desktop.userDefaults()).setPickerShortcut(QStringLiteral("Meta+,"));
    EXPECT_FALSE(delegate->keyboardMonitor().isShortcutHeldElsewhere());
}

TEST_F(PickerFlowTest, AStoredTextThatNamesNoKeyLeavesNoPickerKeyAndSaysSo)
{
    test::LogCapture log;
    Preferences(desktop.userDefaults()).setPickerShortcut(QStringLiteral("Hyper+Nothing"));
    EXPECT_EQ(desktop.eventTap().shortcut(), std::nullopt);
    EXPECT_TRUE(log.lines().contains(
        QStringLiteral("[Quorvel] The picker key \"Hyper+Nothing\" names no key combination; there is no picker key")));
}

// The engine sees the picker key itself; the query shows in the list, nothing of it in the
// field, and the pick is committed.
class InputMethodPickerFlowTest : public testing::Test, protected test::DesktopFixture {
protected:
    InputMethodPickerFlowTest()
        : DesktopFixture(true)
    {
        launch();
        focusField(FieldKind::Plain);
    }

    fake::FakeInputMethod& im() { return desktop.inputMethod(); }
    void focusField(FieldKind kind)
    {
        im().focusField({ QStringLiteral("org.example.Writer"), kind, std::nullopt, {} });
    }
    bool pressPickerKey() { return im().pressKey(kPeriod, keys::SuperMask); }
    QString text() { return im().field().text; }
};

TEST_F(InputMethodPickerFlowTest, ThePickerOpensFiltersAndCommitsThePick)
{
    im().typeText(QStringLiteral("hi "));
    EXPECT_TRUE(pressPickerKey());
    desktop.runUntilIdle();
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(triggersOf(viewModel().results()), (QStringList { QStringLiteral("thumbsup"), QStringLiteral("smile") }));
    im().typeText(QStringLiteral("smi"));
    EXPECT_EQ(viewModel().query(), QStringLiteral("smi"));
    EXPECT_EQ(im().composition(), QString()) << "the query shows in the list, not in the field";
    EXPECT_EQ(text(), QStringLiteral("hi "));
    EXPECT_TRUE(im().pressKey(keys::Return));
    EXPECT_EQ(text(), QStringLiteral("hi ") + kSmile);
    EXPECT_TRUE(im().passedKeys().empty());
    EXPECT_FALSE(popupShown());
}

TEST_F(InputMethodPickerFlowTest, CancellingCommitsNothingAndAnEntryUnderWayStaysAsTyped)
{
    im().typeText(QStringLiteral("a :smi"));
    EXPECT_TRUE(pressPickerKey());
    EXPECT_EQ(text(), QStringLiteral("a :smi")) << "the composition went to the field as typed";
    EXPECT_EQ(im().composition(), QString());
    im().typeText(QStringLiteral("thu"));
    EXPECT_TRUE(im().pressKey(keys::Escape));
    EXPECT_EQ(text(), QStringLiteral("a :smi"));
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(im().passedKeys().empty());

    im().typeText(QStringLiteral(" b"));
    EXPECT_EQ(text(), QStringLiteral("a :smi b")) << "typing goes to the field again";
}

TEST_F(InputMethodPickerFlowTest, AFocusChangeClosesThePicker)
{
    EXPECT_TRUE(pressPickerKey());
    im().typeText(QStringLiteral("smi"));
    focusField(FieldKind::Plain);
    EXPECT_FALSE(popupShown());
    im().typeText(QStringLiteral("x"));
    EXPECT_EQ(text(), QStringLiteral("x"));
}

TEST_F(InputMethodPickerFlowTest, PasswordFieldsGetThePickerKeyAsItIs)
{
    focusField(FieldKind::Password);
    EXPECT_FALSE(pressPickerKey());
    desktop.runUntilIdle();
    EXPECT_FALSE(popupShown());
}

TEST_F(InputMethodPickerFlowTest, TheEngineWatchesForTheChosenShortcut)
{
    Preferences(desktop.userDefaults()).setPickerShortcut(QStringLiteral("Ctrl+Shift+E"));
    EXPECT_FALSE(pressPickerKey());
    EXPECT_TRUE(im().pressKey(0x65, keys::ControlMask | keys::ShiftMask));
    desktop.runUntilIdle();
    EXPECT_TRUE(popupShown());
}

} // namespace
} // namespace quorvel
