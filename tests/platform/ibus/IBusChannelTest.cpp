// The engine against a real ibus-daemon of the test's own, with input contexts made through
// libibus's client side as an application's input-method module makes them: what the
// field holds afterwards is what the daemon sent it.
#include "platform/ibus/IBusChannel.h"

#include "PrivateIBus.h"
#include "TestField.h"
#include "platform/KeyCodes.h"
#include "support/Printers.h"
#include "support/Wait.h"

#include <QElapsedTimer>

#include <algorithm>
#include <gtest/gtest.h>
#include <ibus.h>
#include <memory>
#include <vector>

namespace quorvel::test {
namespace {

using ibus::IBusChannel;
constexpr const char* Engine = "quorvel";

class IBusChannelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_ibus = new PrivateIBus; }
    static void TearDownTestSuite()
    {
        delete s_ibus;
        s_ibus = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_ibus->error().isEmpty()) << s_ibus->error().toStdString();
        ASSERT_TRUE(s_ibus->startDaemon()) << s_ibus->error().toStdString();
        startChannel();
        ASSERT_TRUE(waitUntil([this] { return m_channel->isConnected(); }));
    }

    void startChannel()
    {
        m_channel = IBusChannel::create();
        m_channel->create([this](const TapEvent& event) {
            m_seen.push_back(event);
            return m_withhold(event);
        });
        m_channel->onFocusChanged = [this] { ++m_focusChanges; };
    }

    // A field that has the focus, with our engine chosen for it and serving it.
    std::unique_ptr<TestField> openField(const char* client = "quorvel-test")
    {
        auto field = std::make_unique<TestField>(s_ibus->daemonAddress(), client);
        EXPECT_TRUE(field->isValid());
        const int changes = m_focusChanges;
        field->focusIn();
        const auto served = [&] { return m_channel->servesFocusedField() && m_focusChanges > changes; };
        // Once the engine runs, the daemon moves it into each field that takes the focus. Set
        // again, it would be replaced by a new instance a moment later, taking along whatever
        // the test had composed on the one moved there.
        if (!m_engineRuns || !waitUntil(served, std::chrono::seconds(2)))
            field->setEngine(Engine);
        EXPECT_TRUE(waitUntil(served));
        m_engineRuns = true;
        return field;
    }

    void compose(const QString& typed) { EXPECT_TRUE(m_channel->compose(typed)); }

    std::optional<ReplacementOutcome> replace(const QString& text)
    {
        std::optional<ReplacementOutcome> outcome;
        ShortcodeReplacement replacement;
        replacement.trigger = QStringLiteral(":");
        replacement.query = QStringLiteral("smile");
        replacement.text = [text] { return text; };
        m_channel->replace(replacement, [&](ReplacementOutcome result) { outcome = result; });
        return outcome;
    }

    static inline PrivateIBus* s_ibus = nullptr;
    std::unique_ptr<IBusChannel> m_channel;
    std::function<bool(const TapEvent&)> m_withhold = [](const TapEvent&) { return false; };
    std::vector<TapEvent> m_seen;
    int m_focusChanges = 0;
    bool m_engineRuns = false;
};

TEST_F(IBusChannelTest, KeysTheCallbackWithholdsAreHandledAndTheRestReachTheField)
{
    m_withhold = [](const TapEvent& event) { return event.characters != QStringLiteral("a"); };
    const auto field = openField();
    struct Key {
        const char* name;
        uint32_t keyval;
        uint32_t state;
        bool handled;
        std::optional<TapEvent::Type> seenAs; // nothing: the callback never sees it
    };
    const Key cases[] = {
        { "a letter let through", IBUS_KEY_a, 0, false, TapEvent::Type::KeyDown },
        { "a letter withheld", IBUS_KEY_x, 0, true, TapEvent::Type::KeyDown },
        { "Return withheld", IBUS_KEY_Return, 0, true, TapEvent::Type::KeyDown },
        { "a modifier, never withheld", IBUS_KEY_Shift_L, 0, false, TapEvent::Type::FlagsChanged },
        { "AltGr, never withheld", IBUS_KEY_ISO_Level3_Shift, 0, false, TapEvent::Type::FlagsChanged },
        { "a release", IBUS_KEY_x, IBUS_RELEASE_MASK, false, std::nullopt },
    };
    for (const Key& key : cases) {
        SCOPED_TRACE(key.name);
        m_seen.clear();
        const bool release = key.state & IBUS_RELEASE_MASK;
        EXPECT_EQ(release ? field->release(key.keyval) : field->press(key.keyval, key.state), key.handled);
        ASSERT_EQ(m_seen.size(), key.seenAs ? 1u : 0u);
        if (key.seenAs) {
            EXPECT_EQ(m_seen.front().type, *key.seenAs);
        }
    }
    EXPECT_EQ(field->text(), QStringLiteral("a"));

    // The modifier state reaches the callback as the tap's flags; Control types no text.
    m_seen.clear();
    field->press(IBUS_KEY_x, IBUS_CONTROL_MASK);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen.front().keyCode, keys::Other);
    EXPECT_EQ(m_seen.front().flags, keys::ControlMask);
    EXPECT_EQ(m_seen.front().characters, std::nullopt);

    // Switched off, the engine lets everything through without looking.
    m_channel->setEnabled(false);
    m_seen.clear();
    EXPECT_EQ(field->press(IBUS_KEY_x), false);
    EXPECT_TRUE(m_seen.empty());
    EXPECT_EQ(field->text(), QStringLiteral("ax"));
}

TEST_F(IBusChannelTest, TheFieldsPurposeSaysWhatKindItIsAndPasswordsAreNotWatched)
{
    m_withhold = [](const TapEvent&) { return true; };
    const auto field = openField();
    struct Purpose {
        const char* name;
        uint32_t purpose;
        FieldKind kind;
        bool secure;
    };
    const Purpose cases[] = {
        { "password", IBUS_INPUT_PURPOSE_PASSWORD, FieldKind::Password, true },
        { "terminal", IBUS_INPUT_PURPOSE_TERMINAL, FieldKind::Terminal, false },
        { "PIN", IBUS_INPUT_PURPOSE_PIN, FieldKind::Password, true },
        { "free form", IBUS_INPUT_PURPOSE_FREE_FORM, FieldKind::Plain, false },
    };
    for (const Purpose& purpose : cases) {
        SCOPED_TRACE(purpose.name);
        field->setContentType(purpose.purpose);
        ASSERT_TRUE(waitUntil([&] { return m_channel->focusedField().kind == purpose.kind; }));
        EXPECT_EQ(m_channel->isSecureInputActive(), purpose.secure);
        m_seen.clear();
        const QString before = field->text();
        EXPECT_EQ(field->press(IBUS_KEY_z), !purpose.secure);
        EXPECT_EQ(m_seen.empty(), purpose.secure);
        EXPECT_EQ(field->text(), purpose.secure ? before + QStringLiteral("z") : before);
    }
}

TEST_F(IBusChannelTest, AFieldThatTurnsIntoAPasswordFieldEndsTheEntry)
{
    const auto field = openField();
    compose(QStringLiteral(":smi"));
    ASSERT_TRUE(waitUntil([&] { return field->preedit() == QStringLiteral(":smi"); }));
    const int changes = m_focusChanges;
    field->setContentType(IBUS_INPUT_PURPOSE_PASSWORD);
    ASSERT_TRUE(waitUntil([&] { return m_focusChanges > changes; })) << "the coordinator hears of it";
    ASSERT_TRUE(waitUntil([&] { return field->text() == QStringLiteral(":smi"); })) << "what was typed stays";
    EXPECT_EQ(field->preedit(), QString());
    compose(QString());
    field->press(IBUS_KEY_x);
    EXPECT_EQ(field->text(), QStringLiteral(":smix")) << "nothing committed twice";
}

// ibus-daemon moves one engine instance from field to field; what one field said about
// itself must not stick to the next.
TEST_F(IBusChannelTest, APasswordFieldStaysUnwatchedAcrossFocusChanges)
{
    m_withhold = [](const TapEvent&) { return true; };
    const auto password = openField();
    password->setContentType(IBUS_INPUT_PURPOSE_PASSWORD);
    ASSERT_TRUE(waitUntil([&] { return m_channel->isSecureInputActive(); }));
    password->focusOut();
    const auto plain = openField();
    EXPECT_FALSE(m_channel->isSecureInputActive());
    EXPECT_EQ(plain->press(IBUS_KEY_z), true);

    const int changes = m_focusChanges;
    plain->focusOut();
    password->focusIn();
    ASSERT_TRUE(waitUntil([&] { return m_focusChanges > changes && m_channel->servesFocusedField(); }));
    m_seen.clear();
    EXPECT_EQ(password->press(IBUS_KEY_z), false);
    EXPECT_TRUE(m_seen.empty());
    EXPECT_TRUE(m_channel->isSecureInputActive());
}

TEST_F(IBusChannelTest, TheComposedShortcodeIsUnderlinedPreeditUntilAnEmptyCompositionCommitsIt)
{
    const auto field = openField();
    compose(QStringLiteral(":smi"));
    ASSERT_TRUE(waitUntil([&] { return field->preedit() == QStringLiteral(":smi") && field->preeditVisible(); }));
    EXPECT_EQ(field->preeditCursor(), 4u);
    EXPECT_TRUE(field->preeditUnderlined());
    compose(QStringLiteral(":smil"));
    ASSERT_TRUE(waitUntil([&] { return field->preedit() == QStringLiteral(":smil"); }));
    EXPECT_EQ(field->text(), QString());

    compose(QString());
    ASSERT_TRUE(waitUntil([&] { return field->text() == QStringLiteral(":smil"); }));
    EXPECT_FALSE(field->preeditVisible());
    EXPECT_EQ(field->preedit(), QString());

    // Nothing shown: nothing to commit. A key through the engine lets the daemon's messages
    // catch up before the field is read.
    compose(QString());
    field->press(IBUS_KEY_b);
    EXPECT_EQ(field->text(), QStringLiteral(":smilb"));
    EXPECT_EQ(field->commits(), 1);
}

// An entry ended by a key the program lets through: the typed text first, then the key.
TEST_F(IBusChannelTest, AKeyThatEndsTheCompositionArrivesAfterIt)
{
    const auto field = openField();
    compose(QStringLiteral(":zzq"));
    m_withhold = [this](const TapEvent&) {
        compose(QString());
        return false;
    };
    EXPECT_EQ(field->press(IBUS_KEY_period), true) << "sent on behind the commit";
    ASSERT_TRUE(waitUntil([&] { return field->text() == QStringLiteral(":zzq."); })) << qPrintable(field->text());

    // A key that commits nothing passes as before.
    m_withhold = [](const TapEvent&) { return false; };
    EXPECT_EQ(field->press(IBUS_KEY_b), false);
    EXPECT_EQ(field->text(), QStringLiteral(":zzq.b"));
}

// The XIM bridge (xterm) takes the daemon's answer to a key before the signals it has yet to
// handle: there, keys let through right after a commit are sent on behind it, and answered
// as before once none of our signals can be pending. Other modules keep the order themselves.
TEST_F(IBusChannelTest, KeysLetThroughRightAfterACommitFollowItThroughTheXimBridge)
{
    struct Case {
        const char* client;
        bool sentOn;
    };
    // The daemon names the client to the engine it moves into a field, not to the one it
    // starts for the first.
    for (const Case c : { Case { "gtk3-im:quorvel-test", false }, Case { "xim", true } }) {
        SCOPED_TRACE(c.client);
        const auto field = openField(c.client);
        compose(QStringLiteral(":smile"));
        EXPECT_EQ(replace(QStringLiteral("😄")), ReplacementOutcome::Replaced);
        EXPECT_EQ(field->press(IBUS_KEY_space), c.sentOn);
        EXPECT_EQ(field->press(IBUS_KEY_d), c.sentOn) << "each key sent on keeps the next behind it";
        ASSERT_TRUE(waitUntil([&] { return field->text() == QStringLiteral("😄 d"); })) << qPrintable(field->text());
        waitUntil([] { return false; }, std::chrono::milliseconds(600));
        EXPECT_EQ(field->press(IBUS_KEY_e), false);
        EXPECT_EQ(field->text(), QStringLiteral("😄 de"));
    }
}

TEST_F(IBusChannelTest, AReplacementTakesThePlaceOfTheComposition)
{
    const auto field = openField();
    for (const uint32_t key : std::initializer_list<uint32_t> { IBUS_KEY_h, IBUS_KEY_i, IBUS_KEY_space })
        field->press(key);
    compose(QStringLiteral(":smile"));
    ASSERT_TRUE(waitUntil([&] { return field->preedit() == QStringLiteral(":smile"); }));

    EXPECT_EQ(replace(QStringLiteral("😄")), ReplacementOutcome::Replaced);
    ASSERT_TRUE(waitUntil([&] { return field->text() == QStringLiteral("hi 😄"); }));
    EXPECT_FALSE(field->preeditVisible());
    // Typing straight on lands after the replacement.
    field->press(IBUS_KEY_o);
    EXPECT_EQ(field->text(), QStringLiteral("hi 😄o"));
}

// Whatever ends the field's turn, the application keeps what was typed (it commits a
// commit-mode pre-edit itself), and nothing of the old composition reaches a field later.
TEST_F(IBusChannelTest, AnEntryNeverOutlivesItsField)
{
    struct Ending {
        const char* name;
        std::function<std::unique_ptr<TestField>(TestField& field)> end;
        bool fieldServed; // afterwards, by the channel
    };
    const Ending endings[] = {
        { "focus out",
            [](TestField& field) {
                field.focusOut();
                return nullptr;
            },
            false },
        { "reset",
            [](TestField& field) {
                field.reset();
                return nullptr;
            },
            true },
        { "another field focused",
            [this](TestField& field) {
                field.focusOut();
                return openField();
            },
            true },
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        const auto field = openField();
        compose(QStringLiteral(":smi"));
        ASSERT_TRUE(waitUntil([&] { return field->preeditVisible(); }));
        const int changes = m_focusChanges;
        const auto next = ending.end(*field);
        ASSERT_TRUE(waitUntil([&] { return m_focusChanges > changes; }));
        ASSERT_TRUE(waitUntil([&] { return field->text() == QStringLiteral(":smi"); }));
        EXPECT_EQ(m_channel->servesFocusedField(), ending.fieldServed);

        // The coordinator ends its entry; there is nothing left of it to commit anywhere.
        m_channel->compose(QString());
        if (!ending.fieldServed) {
            EXPECT_EQ(replace(QStringLiteral("😄")), ReplacementOutcome::NotReplaced);
        }
        // A key through the engine lets whatever the daemon was sent before arrive.
        TestField& focused = next ? *next : *field;
        const QString before = focused.text();
        focused.press(IBUS_KEY_b);
        EXPECT_EQ(focused.text(), before + QStringLiteral("b"));
        EXPECT_EQ(field->commits(), 1);
        EXPECT_FALSE(field->preeditVisible());
    }
}

TEST_F(IBusChannelTest, TheFocusedFieldHasTheCaretTheTextBeforeItAndTheProbedApplication)
{
    m_channel->setApplicationIdProbe([] { return std::optional(QStringLiteral("org.example.Editor")); });
    const auto field = openField();
    field->setCursorLocation(566, 509, 0, 32);
    ASSERT_TRUE(waitUntil([&] { return m_channel->focusedField().caret == Rect { 566, 509, 0, 32 }; }));
    field->setCursorLocation(0, 0, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return !m_channel->focusedField().caret; }));

    ASSERT_TRUE(waitUntil([&] { return field->engineWantsSurroundingText(); }));
    field->setSurroundingText(QStringLiteral("hi 😄 :smi and more"), 9);
    ASSERT_TRUE(waitUntil([&] { return m_channel->focusedField().textBeforeCaret.has_value(); }));
    EXPECT_EQ(m_channel->focusedField().textBeforeCaret, QStringLiteral("hi 😄 :smi"));
    EXPECT_EQ(m_channel->focusedField().applicationId, QStringLiteral("org.example.Editor"));
    EXPECT_EQ(m_channel->applicationId(), QStringLiteral("org.example.Editor"));
}

TEST_F(IBusChannelTest, CandidatesShowAsTheLookupTableUnderTheHeader)
{
    const auto field = openField();
    QList<CandidateList::Row> rows;
    for (int i = 0; i < 10; ++i)
        rows.append({ QStringLiteral("😄"), QStringLiteral(":smile%1:  smiling face").arg(i) });
    m_channel->showCandidates(QStringLiteral("Emoji"), rows, 9);
    ASSERT_TRUE(waitUntil([&] { return field->candidates().visible && field->candidates().headerVisible; }));
    const TestField::Candidates& shown = field->candidates();
    ASSERT_EQ(shown.rows.size(), 10);
    EXPECT_EQ(shown.rows.front(), QStringLiteral("😄  :smile0:  smiling face"));
    EXPECT_EQ(shown.cursor, 9);
    EXPECT_TRUE(shown.cursorVisible);
    EXPECT_EQ(shown.pageSize, 8);
    EXPECT_EQ(shown.orientation, IBUS_ORIENTATION_VERTICAL);
    EXPECT_EQ(shown.header, QStringLiteral("Emoji"));

    m_channel->hideCandidates();
    ASSERT_TRUE(waitUntil([&] { return !field->candidates().visible && !field->candidates().headerVisible; }));
}

TEST_F(IBusChannelTest, TheEngineServesADaemonThatStartsLaterAndComesBackAfterARestart)
{
    m_withhold = [](const TapEvent&) { return true; };
    // No daemon when the channel starts: it serves nothing, and says so.
    m_channel.reset();
    s_ibus->stopDaemon();
    startChannel();
    EXPECT_FALSE(m_channel->isConnected());
    EXPECT_FALSE(m_channel->servesFocusedField());
    EXPECT_FALSE(m_channel->compose(QStringLiteral(":smi")));
    EXPECT_EQ(replace(QStringLiteral("😄")), ReplacementOutcome::NotReplaced);

    for (const char* phase : { "started later", "restarted" }) {
        SCOPED_TRACE(phase);
        ASSERT_TRUE(s_ibus->startDaemon());
        ASSERT_TRUE(waitUntil([this] { return m_channel->isConnected(); }));
        const auto field = openField();
        EXPECT_EQ(field->press(IBUS_KEY_x), true);
        compose(QStringLiteral(":smi"));
        ASSERT_TRUE(waitUntil([&] { return field->preedit() == QStringLiteral(":smi"); }));

        const int changes = m_focusChanges;
        s_ibus->stopDaemon();
        ASSERT_TRUE(waitUntil([this] { return !m_channel->isConnected(); }));
        EXPECT_FALSE(m_channel->servesFocusedField());
        EXPECT_GT(m_focusChanges, changes);
    }
}

// A figure, not a check: a key's round trip from the application through the daemon to
// the engine and back.
TEST_F(IBusChannelTest, KeyRoundTripThroughTheDaemon)
{
    const auto field = openField();
    std::vector<qint64> nanoseconds;
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(field->press(IBUS_KEY_a).has_value());
        nanoseconds.push_back(timer.nsecsElapsed());
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const auto at
        = [&](double share) { return double(nanoseconds[size_t(share * double(nanoseconds.size() - 1))]) / 1000.0; };
    std::printf("key round trip through ibus-daemon: median %.0f us, p95 %.0f us\n", at(0.5), at(0.95));
}

} // namespace
} // namespace quorvel::test
