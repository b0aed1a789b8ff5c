#include "input/TriggerDetector.h"

#include "Printers.h"
#include "preferences/Preferences.h"
#include "platform/KeyCodes.h"
#include "platform/fake/FakeUserDefaults.h"
#include "support/CaseName.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace quorvel;
using State = TriggerDetector::State;

namespace {

using test::caseName;

// One step of a typed sequence: a key press, or a change of the trigger preference.
struct Step {
    std::optional<QString> characters;
    int64_t keyCode = keys::Other;
    uint64_t flags = 0;
    std::optional<QString> newTrigger;
};

Step type(const QString& text, uint64_t flags = 0)
{
    return { text, keys::Other, flags, std::nullopt };
}

Step press(int64_t keyCode, uint64_t flags = 0)
{
    return { std::nullopt, keyCode, flags, std::nullopt };
}

Step pressWithText(int64_t keyCode, const QString& text)
{
    return { text, keyCode, 0, std::nullopt };
}

Step changeTrigger(const QString& trigger)
{
    return { std::nullopt, 0, 0, trigger };
}

std::vector<Step> typeEach(const QString& letters)
{
    std::vector<Step> steps;
    for (QChar c : letters)
        steps.push_back(type(QString(c)));
    return steps;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A detector wired to record its callbacks as "query:<q>", "confirm:<q>" and "cancel", and
// to check inside each callback that the state was updated first.
class DetectorFixture {
public:
    DetectorFixture()
    {
        detector.onQueryChanged = [this](const QString& query) {
            EXPECT_EQ(detector.state, State::accumulating(query));
            events.append(QStringLiteral("query:") + query);
        };
        detector.onConfirm = [this](const QString& query) {
            EXPECT_TRUE(detector.state.isIdle());
            events.append(QStringLiteral("confirm:") + query);
        };
        detector.onCancel = [this] {
            EXPECT_TRUE(detector.state.isIdle());
            events.append(QStringLiteral("cancel"));
        };
    }

    void run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            if (step.newTrigger)
                preferences.setTriggerCharacter(*step.newTrigger);
            else
                detector.handleKey(step.characters, step.keyCode, step.flags);
        }
    }

    fake::FakeUserDefaults defaults;
    Preferences preferences { defaults };
    TriggerDetector detector { preferences };
    QStringList events;
};

struct SequenceCase {
    std::string name;
    QString trigger;
    std::vector<Step> steps;
    QStringList events;
    State finalState;
};

void PrintTo(const SequenceCase& c, std::ostream* out)
{
    *out << c.name;
}

class TriggerSequenceTest : public testing::TestWithParam<SequenceCase> { };

TEST_P(TriggerSequenceTest, CallbacksAndFinalState)
{
    const SequenceCase& c = GetParam();
    DetectorFixture f;
    f.preferences.setTriggerCharacter(c.trigger);
    f.run(c.steps);
    EXPECT_EQ(f.events, c.events);
    EXPECT_EQ(f.detector.state, c.finalState);
}

const QString colon = QStringLiteral(":");

std::vector<SequenceCase> entryCases()
{
    return {
        { "SmileConfirmedBySecondTrigger", colon,
            std::vector<Step> { type(colon) } + typeEach("smile") + std::vector<Step> { type(colon) },
            { "query:", "query:s", "query:sm", "query:smi", "query:smil", "query:smile", "confirm:smile" },
            State::idle() },
        { "DoubleTriggerCancelsAndThirdStartsAgain", colon, { type(colon), type(colon), type(colon) },
            { "query:", "cancel", "query:" }, State::accumulating("") },
        { "TriggerThenDeleteCancels", colon, { type(colon), press(keys::Delete) }, { "query:", "cancel" },
            State::idle() },
        { "DeleteShortensToEmptyThenCancels", colon,
            { type(colon), type("a"), type("b"), press(keys::Delete), press(keys::Delete), press(keys::Delete) },
            { "query:", "query:a", "query:ab", "query:a", "query:", "cancel" }, State::idle() },
        { "DeleteRemovesOneUserPerceivedCharacter", colon,
            { type(colon), type("a"), type("e\u0301"), press(keys::Delete) },
            { "query:", "query:a", QString("query:ae\u0301"), "query:a" }, State::accumulating("a") },
        { "ReturnOnEmptyQueryCancels", colon, { type(colon), press(keys::Return) }, { "query:", "cancel" },
            State::idle() },
        { "TabOnEmptyQueryCancels", colon, { type(colon), press(keys::Tab) }, { "query:", "cancel" }, State::idle() },
        { "ReturnConfirms", colon, { type(colon), type("o"), type("k"), pressWithText(keys::Return, "\r") },
            { "query:", "query:o", "query:ok", "confirm:ok" }, State::idle() },
        { "TabConfirms", colon, { type(colon), type("o"), pressWithText(keys::Tab, "\t") },
            { "query:", "query:o", "confirm:o" }, State::idle() },
        { "EscapeCancels", colon, { type(colon), type("o"), pressWithText(keys::Escape, "\x1b") },
            { "query:", "query:o", "cancel" }, State::idle() },
        { "SpaceCancels", colon, { type(colon), type("o"), pressWithText(keys::Space, " ") },
            { "query:", "query:o", "cancel" }, State::idle() },
        { "DownAndUpLeaveTheEntryAlone", colon,
            { type(colon), type("a"), press(keys::Down), press(keys::Up), type("b") },
            { "query:", "query:a", "query:ab" }, State::accumulating("ab") },
        { "LeftArrowWithoutTextCancels", colon, { type(colon), type("a"), press(keys::Left) },
            { "query:", "query:a", "cancel" }, State::idle() },
        { "ShiftedLetterExtends", colon, { type(colon), type("S", keys::ShiftMask) }, { "query:", "query:S" },
            State::accumulating("S") },
        { "ShiftedTriggerStillStarts", colon, { type(colon, keys::ShiftMask) }, { "query:" }, State::accumulating("") },
        { "TriggerInsideAWordStarts", colon, { type("a"), type("b"), type(colon) }, { "query:" },
            State::accumulating("") },
    };
}

INSTANTIATE_TEST_SUITE_P(Entries, TriggerSequenceTest, testing::ValuesIn(entryCases()), caseName<SequenceCase>);

std::vector<SequenceCase> modifierCases()
{
    std::vector<SequenceCase> cases;
    const std::pair<const char*, uint64_t> modifiers[]
        = { { "Super", keys::SuperMask }, { "Control", keys::ControlMask }, { "Alt", keys::AltMask } };
    for (const auto& [name, mask] : modifiers) {
        const auto label = [name = name](const char* what) { return std::string(name) + what; };
        cases.push_back({ label("LetterCancels"), colon, { type(colon), type("a"), type("b", mask) },
            { "query:", "query:a", "cancel" }, State::idle() });
        cases.push_back(
            { label("WithShiftCancels"), colon, { type(colon), type("a"), type("B", mask | keys::ShiftMask) },
                { "query:", "query:a", "cancel" }, State::idle() });
        cases.push_back({ label("ReturnCancelsRatherThanConfirms"), colon,
            { type(colon), type("a"), press(keys::Return, mask) }, { "query:", "query:a", "cancel" }, State::idle() });
        cases.push_back({ label("DeleteCancelsRatherThanShortens"), colon,
            { type(colon), type("a"), press(keys::Delete, mask) }, { "query:", "query:a", "cancel" }, State::idle() });
        cases.push_back({ label("DownCancels"), colon, { type(colon), type("a"), press(keys::Down, mask) },
            { "query:", "query:a", "cancel" }, State::idle() });
        cases.push_back({ label("TriggerStartsNothing"), colon, { type(colon, mask) }, {}, State::idle() });
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Modifiers, TriggerSequenceTest, testing::ValuesIn(modifierCases()), caseName<SequenceCase>);

std::vector<SequenceCase> triggerPreferenceCases()
{
    const QString slash = QStringLiteral("/");
    return {
        { "ChangedMidEntryNewTriggerConfirms", colon, { type(colon), type("a"), changeTrigger(slash), type(slash) },
            { "query:", "query:a", "confirm:a" }, State::idle() },
        { "ChangedMidEntryNewTriggerOnEmptyQueryCancels", colon, { type(colon), changeTrigger(slash), type(slash) },
            { "query:", "cancel" }, State::idle() },
        { "ChangedMidEntryOldTriggerCancels", colon, { type(colon), type("a"), changeTrigger(slash), type(colon) },
            { "query:", "query:a", "cancel" }, State::idle() },
        { "SlashStartsWhenChosen", slash, { type(colon), type(slash), type("x") }, { "query:", "query:x" },
            State::accumulating("x") },
        { "SemicolonEntry", ";", { type(";"), type("w"), type(";") }, { "query:", "query:w", "confirm:w" },
            State::idle() },
        // The trigger test comes before the class test, so such a trigger confirms.
        { "TriggerThatIsALetterConfirms", "x", { type("x"), type("a"), type("x") },
            { "query:", "query:a", "confirm:a" }, State::idle() },
        { "TriggerThatIsAHyphenConfirms", "-", { type("-"), type("a"), type("-") },
            { "query:", "query:a", "confirm:a" }, State::idle() },
        { "StoredTextActsAsItsFirstCharacter", "ab", { type("a"), type("b"), type("a") },
            { "query:", "query:b", "confirm:b" }, State::idle() },
        { "EmptyStoredTriggerActsAsColon", "", { type(colon), type("z") }, { "query:", "query:z" },
            State::accumulating("z") },
    };
}

INSTANTIATE_TEST_SUITE_P(
    TriggerPreference, TriggerSequenceTest, testing::ValuesIn(triggerPreferenceCases()), caseName<SequenceCase>);

std::vector<SequenceCase> idleCases()
{
    return {
        { "KeysWithoutTextAreIgnored", colon,
            { press(keys::Other), press(keys::Return), press(keys::Delete), press(keys::Escape), press(keys::Down) },
            {}, State::idle() },
        { "OtherTextIsIgnored", colon, { type("a"), type(";"), type("/"), type("\U0001F600"), type("") }, {},
            State::idle() },
        { "ModifiedKeysAreIgnored", colon, { type("c", keys::SuperMask), press(keys::Escape, keys::ControlMask) }, {},
            State::idle() },
    };
}

INSTANTIATE_TEST_SUITE_P(Idle, TriggerSequenceTest, testing::ValuesIn(idleCases()), caseName<SequenceCase>);

// What one typed character does to the entry ":a".
struct CharacterCase {
    const char* name;
    QString characters;
    bool extends;
};

void PrintTo(const CharacterCase& c, std::ostream* out)
{
    *out << c.name;
}

class QueryCharacterTest : public testing::TestWithParam<CharacterCase> { };

TEST_P(QueryCharacterTest, ExtendsOrCancels)
{
    const CharacterCase& c = GetParam();
    DetectorFixture f;
    f.run({ type(colon), type("a"), type(c.characters) });
    if (c.extends) {
        EXPECT_EQ(f.events.last(), QStringLiteral("query:a") + c.characters);
        EXPECT_EQ(f.detector.state, State::accumulating(QStringLiteral("a") + c.characters));
    } else {
        EXPECT_EQ(f.events.last(), QStringLiteral("cancel"));
        EXPECT_TRUE(f.detector.state.isIdle());
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, QueryCharacterTest,
    testing::Values(CharacterCase { "LowerLetter", "q", true }, CharacterCase { "UpperLetter", "Q", true },
        CharacterCase { "Digit", "7", true }, CharacterCase { "Underscore", "_", true },
        CharacterCase { "Hyphen", "-", true }, CharacterCase { "Plus", "+", true },
        CharacterCase { "PrecomposedAccent", "\u00e9", true }, CharacterCase { "CombiningAccent", "e\u0301", true },
        CharacterCase { "Cyrillic", "\u0436", true }, CharacterCase { "Han", "\u5b57", true },
        CharacterCase { "RomanNumeral", "\u2167", true }, CharacterCase { "LoneCombiningMark", "\u0301", true },
        // Outside the basic plane: the class test must read the whole scalar, not half of it.
        CharacterCase { "MathematicalBoldLetter", "\U0001D400", true },
        CharacterCase { "KeycapStartsWithADigit", "1\uFE0F\u20E3", true },
        CharacterCase { "Emoji", "\U0001F600", false }, CharacterCase { "TonedEmoji", "\U0001F44D\U0001F3FD", false },
        CharacterCase { "Flag", "\U0001F1E9\U0001F1EA", false }, CharacterCase { "FullStop", ".", false },
        CharacterCase { "Slash", "/", false }, CharacterCase { "Semicolon", ";", false },
        CharacterCase { "Apostrophe", "'", false }, CharacterCase { "Space", " ", false },
        CharacterCase { "NoBreakSpace", "\u00a0", false }, CharacterCase { "ControlCharacter", "\x01", false },
        CharacterCase { "Newline", "\n", false }, CharacterCase { "Currency", "\u20ac", false },
        CharacterCase { "TwoLetters", "ab", false }, CharacterCase { "EmptyText", "", false },
        CharacterCase { "UnpairedSurrogate", QString(QChar(0xD83D)), false }),
    caseName<CharacterCase>);

TEST(TriggerDetectorTest, QueryStopsAtSixtyFourCharacters)
{
    struct CapCase {
        const char* name;
        QString character;
    };
    // The decomposed accent takes two UTF-16 units per character: the cap counts characters.
    for (const CapCase& c :
        { CapCase { "ascii", "a" }, CapCase { "decomposed", "e\u0301" }, CapCase { "han", "\u5b57" } }) {
        SCOPED_TRACE(c.name);
        DetectorFixture f;
        f.run({ type(colon) });
        QString full;
        for (int i = 0; i < TriggerDetector::MaxQueryLength; ++i) {
            f.run({ type(c.character) });
            full += c.character;
        }
        ASSERT_EQ(f.detector.state, State::accumulating(full));
        f.events.clear();

        f.run({ type(c.character), type("z") });
        EXPECT_TRUE(f.events.isEmpty());
        EXPECT_EQ(f.detector.state, State::accumulating(full));

        f.run({ press(keys::Delete) });
        const QString shorter = full.left(full.size() - c.character.size());
        EXPECT_EQ(f.events, QStringList { QStringLiteral("query:") + shorter });
        EXPECT_EQ(f.detector.state, State::accumulating(shorter));
    }
}

TEST(TriggerDetectorTest, MarkThatJoinsTheLastCharacterIsAllowedAtTheCap)
{
    DetectorFixture f;
    f.run({ type(colon) });
    const QString full(TriggerDetector::MaxQueryLength, QChar(u'e'));
    f.detector.state = State::accumulating(full);
    f.run({ type("\u0301") });
    EXPECT_EQ(f.detector.state, State::accumulating(full + QChar(0x0301)));
}

TEST(TriggerDetectorTest, WritingStateFromOutsideCallsNothing)
{
    DetectorFixture f;
    f.detector.state = State::accumulating("sm");
    f.detector.state = State::idle();
    f.detector.state = State::accumulating("sm");
    EXPECT_TRUE(f.events.isEmpty());

    f.run({ type("i"), type(colon) });
    EXPECT_EQ(f.events, (QStringList { "query:smi", "confirm:smi" }));

    f.run({ type(colon), type("a") });
    f.events.clear();
    f.detector.state = State::idle();
    f.run({ type("b"), press(keys::Escape) });
    EXPECT_TRUE(f.events.isEmpty());
}

TEST(TriggerDetectorTest, MissingCallbacksAreSkipped)
{
    fake::FakeUserDefaults defaults;
    Preferences preferences(defaults);
    TriggerDetector detector(preferences);
    const auto key = [&](const QString& text) { detector.handleKey(text, keys::Other, 0); };
    key(colon);
    key("o");
    EXPECT_EQ(detector.state, State::accumulating("o"));
    key(colon);
    EXPECT_TRUE(detector.state.isIdle());
    key(colon);
    key(".");
    EXPECT_TRUE(detector.state.isIdle());
}

TEST(TriggerDetectorTest, StatesCompareByCaseAndQuery)
{
    EXPECT_EQ(State::idle(), State());
    EXPECT_EQ(State::accumulating("a"), State::accumulating("a"));
    EXPECT_NE(State::accumulating("a"), State::accumulating("b"));
    EXPECT_NE(State::accumulating(""), State::idle());
    EXPECT_TRUE(State::idle().query().isEmpty());
}

} // namespace
