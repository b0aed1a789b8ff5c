#include "DesktopTest.h"
#include "platform/KeyCodes.h"
#include "platform/common/QtPasteboard.h"
#include "platform/x11/AtspiAccessibility.h"
#include "platform/x11/Keymap.h"
#include "platform/x11/X11EventTap.h"
#include "platform/x11/X11KeySynthesizer.h"
#include "platform/x11/X11Workspace.h"
#include "platform/x11/XConnection.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include <csignal>
#include <thread>

namespace quorvel::test {
namespace {

using x11::X11EventTap;

// Records the key presses the tap reports and withholds Return while asked to.
class Recorder {
public:
    explicit Recorder(X11EventTap& tap)
        : m_tap(tap)
    {
        EXPECT_TRUE(m_tap.create([this](const TapEvent& event) {
            if (event.type != TapEvent::Type::KeyDown)
                return false;
            events.push_back(event);
            if (onKey)
                onKey(event);
            return withholdReturn && event.keyCode == keys::Return;
        }));
    }
    ~Recorder() { m_tap.destroy(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    int count(int64_t keyCode) const
    {
        return int(
            std::count_if(events.begin(), events.end(), [&](const TapEvent& e) { return e.keyCode == keyCode; }));
    }
    QString text() const
    {
        QString result;
        for (const TapEvent& event : events)
            result += event.characters.value_or(QString());
        return result;
    }

    std::vector<TapEvent> events;
    bool withholdReturn = false;
    std::function<void(const TapEvent&)> onKey;

private:
    X11EventTap& m_tap;
};

class X11KeyboardTest : public DesktopTest {
protected:
    X11EventTap& tap() { return desktop().eventTap(); }
    KeySynthesizer& synthesizer() { return desktop().keySynthesizer(); }

    void postChord(int64_t keyCode, uint64_t flags)
    {
        EXPECT_TRUE(synthesizer().postKey(keyCode, true, flags));
        EXPECT_TRUE(synthesizer().postKey(keyCode, false, flags));
    }
    // The user holding a key down or letting go of it: xdotool keydown or keyup.
    static bool xdotool(const QString& action, const QString& key)
    {
        return runTool(QStringLiteral("xdotool"), { action, key }).exitCode == 0;
    }
    // Backspaces, the text put on the clipboard, then the paste chord, as a paste does.
    void paste(int backspaces, const QString& text)
    {
        for (int i = 0; i < backspaces; ++i)
            postChord(keys::Delete, 0);
        spin(100ms);
        desktop().pasteboard().writeString(text, true);
        desktop().pasteboard().serveTransientText({});
        spin(100ms);
        postChord(keys::V, keys::SuperMask);
        spin(400ms);
    }
};

TEST_F(X11KeyboardTest, ReportsEveryKeyWithItsTextCodeAndFlags)
{
    auto zenity = openZenity();
    Recorder recorder(tap());
    ASSERT_TRUE(typeText(QStringLiteral("a:B")));
    ASSERT_TRUE(pressKeys(QStringLiteral("BackSpace space")));
    ASSERT_TRUE(waitUntil([&] { return recorder.events.size() >= 5; }, 5s));

    struct Expected {
        int64_t keyCode;
        uint64_t flags;
        std::optional<QString> characters;
    };
    const Expected expected[] = {
        { keys::Other, 0, QStringLiteral("a") },
        { keys::Other, keys::ShiftMask, QStringLiteral(":") },
        { keys::Other, keys::ShiftMask, QStringLiteral("B") },
        { keys::Delete, 0, QStringLiteral("\b") },
        { keys::Space, 0, QStringLiteral(" ") },
    };
    ASSERT_EQ(recorder.events.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorder.events[i].keyCode, expected[i].keyCode);
        EXPECT_EQ(recorder.events[i].flags, expected[i].flags);
        EXPECT_EQ(recorder.events[i].characters, expected[i].characters);
    }
}

// Whatever lock or modifier is on, the grabbed key is seen once and withheld; keys typed
// after it still reach the application, and a Return the callback lets through does too.
TEST_F(X11KeyboardTest, WithholdsGrabbedKeysUnderEveryLockAndPassesThemOtherwise)
{
    auto zenity = openZenity();
    Recorder recorder(tap());
    recorder.withholdReturn = true;
    tap().setWithholdableKeys({ keys::Return, keys::Escape });
    ASSERT_FALSE(tap().grabbedKeycodes().empty());

    ASSERT_TRUE(typeText(QStringLiteral("ab")));
    const char* strokes[]
        = { "Return", "shift+Return", "Num_Lock Return Num_Lock", "Caps_Lock Return Caps_Lock", "KP_Enter" };
    int returns = 0;
    for (const char* stroke : strokes) {
        SCOPED_TRACE(stroke);
        ASSERT_TRUE(pressKeys(QString::fromLatin1(stroke)));
        ++returns;
        EXPECT_TRUE(waitUntil([&] { return recorder.count(keys::Return) == returns; }, 3s));
        spin(150ms);
        EXPECT_EQ(recorder.count(keys::Return), returns) << "one press, one callback";
        EXPECT_TRUE(zenity->isRunning()) << "the withheld Return reached zenity";
    }
    ASSERT_TRUE(typeText(QStringLiteral("cd")));
    recorder.withholdReturn = false;
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral("abcd"));
    tap().setWithholdableKeys({});
}

// What a confirming key's handler asks of the grabs (the popup's keys let go, the keys held
// while the text goes in, Backspace reserved for an undo as the hold ends) is in force for the
// keys typed while it ran: the Backspace comes to the handler and is withheld, and the letters
// reach the field in their order after the handler, whether the hold ends with it or later.
TEST_F(X11KeyboardTest, KeysTypedWhileAKeyIsHandledMeetTheGrabsItAskedFor)
{
    for (const bool holdOutlivesHandler : { false, true }) {
        SCOPED_TRACE(holdOutlivesHandler ? "the hold ends later" : "the hold ends with the handler");
        auto zenity = openZenity();
        ASSERT_TRUE(typeText(QStringLiteral("ab")));
        int backspaces = 0;
        ASSERT_TRUE(tap().create([&](const TapEvent& event) {
            if (event.type != TapEvent::Type::KeyDown)
                return false;
            if (event.keyCode == keys::Delete) {
                ++backspaces;
                return true;
            }
            if (event.keyCode != keys::Return)
                return false;
            tap().setWithholdableKeys({});
            tap().holdUserKeys(true);
            const auto endHold = [this] {
                const GrabBatch batch(tap());
                tap().setWithholdableKeys({ keys::Delete });
                tap().holdUserKeys(false);
            };
            if (holdOutlivesHandler)
                QTimer::singleShot(300ms, endHold);
            else
                endHold();
            // The keys typed after Return come while the keyboard is still frozen on it.
            std::this_thread::sleep_for(80ms);
            return true;
        }));
        tap().setWithholdableKeys({ keys::Return });
        ASSERT_TRUE(sendKeys({ pressed(QStringLiteral("Return c BackSpace d")) }, 10ms));
        EXPECT_TRUE(waitUntil([&] { return backspaces == 1; }, 3s)) << backspaces;
        spin(500ms);
        EXPECT_EQ(backspaces, 1);
        tap().destroy();
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        EXPECT_EQ(printedLine(*zenity), QStringLiteral("abcd"));
    }
}

// The reserved combination comes as a Shortcut event under every lock and is withheld; the
// key alone is typed as ever. Held by another client, it is reported, and that client keeps it.
TEST_F(X11KeyboardTest, TheShortcutIsReservedUnderEveryLockAndAnotherClientsHoldIsReported)
{
    auto zenity = openZenity();
    int shortcuts = 0;
    ASSERT_TRUE(tap().create([&](const TapEvent& event) {
        shortcuts += event.type == TapEvent::Type::Shortcut ? 1 : 0;
        return event.type == TapEvent::Type::Shortcut;
    }));
    const KeyChord superPeriod { 0x2e, keys::SuperMask };
    tap().setShortcut(superPeriod);
    EXPECT_FALSE(tap().isShortcutHeldElsewhere());
    ASSERT_TRUE(typeText(QStringLiteral("a")));
    for (const char* stroke : { "super+period", "Num_Lock super+period Num_Lock", "Caps_Lock super+period Caps_Lock" })
        ASSERT_TRUE(pressKeys(QString::fromLatin1(stroke)));
    EXPECT_TRUE(waitUntil([&] { return shortcuts == 3; }, 3s)) << shortcuts;
    ASSERT_TRUE(pressKeys(QStringLiteral("period")));

    // Another client (a tap of its own connection) takes the combination: the next
    // reservation fails and says so.
    tap().setShortcut(std::nullopt);
    const std::unique_ptr<x11::XConnection> connection = x11::XConnection::open(nullptr);
    ASSERT_NE(connection, nullptr);
    x11::Keymap keymap(*connection);
    X11EventTap other(*connection, keymap);
    ASSERT_TRUE(other.create([](const TapEvent&) { return false; }));
    other.setShortcut(superPeriod);
    ASSERT_FALSE(other.isShortcutHeldElsewhere());
    LogCapture log;
    tap().setShortcut(superPeriod);
    EXPECT_TRUE(tap().isShortcutHeldElsewhere());
    EXPECT_TRUE(log.lines().contains(
        QStringLiteral("[X11] Another program holds the shortcut Super+period; its presses do not reach Quorvel")))
        << log.lines().join('\n').toStdString();
    other.destroy();
    tap().setShortcut(std::nullopt);
    tap().destroy();

    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral("a."))
        << "the combination stayed out of the field, the key alone went in";
}

// A click may move the caret: the tap tells of each button press, never of the wheel, and
// withholds none.
TEST_F(X11KeyboardTest, TellsOfClicksButNotOfTheWheel)
{
    auto zenity = openZenity();
    int clicks = 0;
    ASSERT_TRUE(tap().create([&](const TapEvent& event) {
        clicks += event.type == TapEvent::Type::PointerDown ? 1 : 0;
        return true;
    }));
    const auto click = [](const char* button) {
        return runTool(QStringLiteral("xdotool"), { QStringLiteral("click"), QString::fromLatin1(button) }).exitCode
            == 0;
    };
    ASSERT_TRUE(click("1"));
    ASSERT_TRUE(click("2"));
    EXPECT_TRUE(waitUntil([&] { return clicks == 2; }, 3s)) << clicks;
    ASSERT_TRUE(click("4"));
    ASSERT_TRUE(click("5"));
    spin(300ms);
    EXPECT_EQ(clicks, 2) << "the wheel scrolls: neither caret nor focus moves";
    tap().destroy();
    EXPECT_TRUE(zenity->isRunning());
}

TEST_F(X11KeyboardTest, BackspacesAndPasteChordEditAGtkEntry)
{
    auto zenity = openZenity();
    ASSERT_TRUE(typeText(QStringLiteral("hello")));
    spin(200ms);
    paste(2, QStringLiteral("XY😀"));
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral("helXY😀"));
}

// The user still holds a modifier of their own while the paste runs: it is lifted for the
// synthetic keys, which stay plain Backspaces and a plain paste chord.
TEST_F(X11KeyboardTest, ModifiersTheUserHoldsDoNotJoinTheSyntheticKeys)
{
    auto zenity = openZenity();
    ASSERT_TRUE(typeText(QStringLiteral("hello")));
    ASSERT_TRUE(xdotool(QStringLiteral("keydown"), QStringLiteral("Alt_L")));
    spin(100ms);
    paste(1, QStringLiteral("!"));
    ASSERT_TRUE(xdotool(QStringLiteral("keyup"), QStringLiteral("Alt_L")));
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral("hell!"));
}

// The user's Backspace is still down when the synthetic ones go out (an undo starts on its
// press): the server would drop a second press of a key that is down, so they wait for its
// release and each of them deletes.
TEST_F(X11KeyboardTest, SyntheticKeysWaitForTheUsersPressOfTheSameKeyToEnd)
{
    auto zenity = openZenity();
    Recorder recorder(tap());
    ASSERT_TRUE(typeText(QStringLiteral("hello")));
    ASSERT_TRUE(xdotool(QStringLiteral("keydown"), QStringLiteral("BackSpace")));
    ASSERT_TRUE(waitUntil([&] { return recorder.count(keys::Delete) == 1; }, 3s));
    postChord(keys::Delete, 0);
    postChord(keys::Delete, 0);
    spin(100ms);
    ASSERT_TRUE(xdotool(QStringLiteral("keyup"), QStringLiteral("BackSpace")));
    spin(200ms);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral("he"));
}

// While the user's keys are held, our own keys meet the hold's grabs, and each press freezes
// the keyboard until the tap has seen it. Text with shifted characters typed meanwhile (an
// undo puts back ":heart") must leave no Shift down for the keys the user types after it.
TEST_F(X11KeyboardTest, TextTypedDuringAHoldLeavesNoModifierDown)
{
    auto zenity = openZenity();
    Recorder recorder(tap());
    tap().holdUserKeys(true);
    ASSERT_TRUE(synthesizer().typeText(QStringLiteral(":heart :A:b")));
    spin(300ms);
    tap().holdUserKeys(false);
    spin(100ms);
    ASSERT_TRUE(typeText(QStringLiteral(" and")));
    spin(200ms);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral(":heart :A:b and"));
}

// The user confirmed with a shifted key and lets go of Shift while the text is typed: its
// release comes after ours, which lifted it for the text, and is lost. Put down again after
// the text, Shift would stay down for everything the user types next.
TEST_F(X11KeyboardTest, AShiftTheUserLetsGoOfWhileTextIsTypedStaysUp)
{
    auto zenity = openZenity();
    ASSERT_TRUE(typeText(QStringLiteral("say")));
    ASSERT_TRUE(xdotool(QStringLiteral("keydown"), QStringLiteral("Shift_L")));
    spin(100ms);
    tap().holdUserKeys(true);
    ASSERT_TRUE(synthesizer().typeText(QStringLiteral(" ok")));
    ASSERT_TRUE(xdotool(QStringLiteral("keyup"), QStringLiteral("Shift_L")));
    spin(300ms);
    tap().holdUserKeys(false);
    spin(100ms);
    ASSERT_TRUE(typeText(QStringLiteral(" and")));
    spin(200ms);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral("say ok and"));
}

TEST_F(X11KeyboardTest, TerminalGetsItsOwnPasteChord)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("typed"));
    auto terminal = openTerminal(file);
    EXPECT_TRUE(waitUntil([&] { return desktop().workspace().isTerminalInFront(); }, 3s));
    ASSERT_TRUE(typeText(QStringLiteral("abc")));
    spin(200ms);
    paste(1, QStringLiteral("XY"));
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    QByteArray contents;
    EXPECT_TRUE(waitUntil(
        [&] {
            QFile typed(file);
            contents = typed.open(QIODevice::ReadOnly) ? typed.readAll() : QByteArray();
            return contents.endsWith('\n');
        },
        5s));
    EXPECT_EQ(contents, "abXY\n");
}

TEST_F(X11KeyboardTest, FollowsALayoutChangeForTextGrabsAndSyntheticKeys)
{
    auto zenity = openZenity();
    ASSERT_TRUE(setLayout(QStringLiteral("de")));
    spin(300ms);
    {
        Recorder recorder(tap());
        // The German layout types ':' with Shift and the period key, and 'z' where US has 'y'.
        ASSERT_TRUE(typeText(QStringLiteral(":zy")));
        ASSERT_TRUE(pressKeys(QStringLiteral("dead_circumflex e")));
        EXPECT_TRUE(waitUntil([&] { return recorder.text().size() >= 4; }, 5s));
        ASSERT_FALSE(recorder.events.empty());
        EXPECT_EQ(recorder.events.front().characters, QStringLiteral(":"));
        EXPECT_EQ(recorder.events.front().flags, keys::ShiftMask);
        EXPECT_EQ(recorder.text(), QStringLiteral(":zyê"));

        recorder.withholdReturn = true;
        tap().setWithholdableKeys({ keys::Return });
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        spin(300ms);
        EXPECT_TRUE(zenity->isRunning());
        tap().setWithholdableKeys({});
    }
    paste(1, QStringLiteral("V"));
    ASSERT_TRUE(setLayout(QStringLiteral("us")));
    spin(300ms);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral(":zyV"));
}

// The key handler blocks for about a second (here on a stopped application that cannot
// answer accessibility calls, or plainly): the frozen keyboard is released all the same while
// the handler still hangs. How long it was held is printed as a figure, not asserted.
TEST_F(X11KeyboardTest, KeyboardComesBackWhileTheHandlerHangs)
{
    // Five accessibility calls into the stopped application take about as long.
    constexpr std::chrono::milliseconds HangLength { 1000 };
    struct Case {
        const char* name;
        bool stopApplication;
    };
    for (const Case& hang : { Case { "stopped application", true }, Case { "sleeping handler", false } }) {
        SCOPED_TRACE(hang.name);
        auto zenity = openZenity();
        const ElementRef field = focusedElement();
        ASSERT_TRUE(field);
        Recorder recorder(tap());
        recorder.withholdReturn = true;
        recorder.onKey = [&](const TapEvent& event) {
            if (event.keyCode != keys::Return)
                return;
            if (hang.stopApplication) {
                for (int i = 0; i < 5; ++i)
                    desktop().accessibility().selection(field);
            } else {
                std::this_thread::sleep_for(HangLength);
            }
        };
        tap().setWithholdableKeys({ keys::Return });
        if (hang.stopApplication)
            ::kill(pid_t(zenity->pid()), SIGSTOP);
        FreezeProbe probe;
        spin(100ms);
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        ASSERT_TRUE(waitUntil([&] { return recorder.count(keys::Return) == 1; }, 5s));
        spin(200ms);
        EXPECT_TRUE(probe.sawFreeze());
        EXPECT_LT(probe.longestFreeze(), HangLength / 2) << "the keyboard waited for the handler";
        std::printf("[ figure ] keyboard held for %lld us while the handler hung (%s)\n",
            static_cast<long long>(probe.longestFreeze().count()), hang.name);
        // The watchdog took the grabs off; once the handler is back they are taken again, and
        // the next Return is withheld too.
        recorder.onKey = {};
        spin(HangLength);
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        ASSERT_TRUE(waitUntil([&] { return recorder.count(keys::Return) == 2; }, 5s));
        tap().setWithholdableKeys({});
        ::kill(pid_t(zenity->pid()), SIGCONT);
        spin(300ms);
        EXPECT_TRUE(zenity->isRunning()) << "the withheld Return reached zenity";
    }
}

// Sends an xdotool script's lines without waiting for them: the test's main thread, which
// runs the tap, is about to block.
std::unique_ptr<QProcess> startKeys(QTemporaryFile& script, const QStringList& lines)
{
    if (!script.open())
        return nullptr;
    script.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    script.flush();
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral("xdotool"), { script.fileName() });
    return process->waitForStarted() ? std::move(process) : nullptr;
}

// The main thread itself is blocked before it can read the key at all, as while it works on
// something else: the keyboard comes back without it, the key no handler saw reaches the
// application (even a Return the popup would have withheld), and a held key's repeats do not
// freeze the keyboard again. Once unblocked, the handler is not handed a key the application
// already has. How long the keyboard was held is printed as a figure.
TEST_F(X11KeyboardTest, KeyboardComesBackWhileTheMainThreadIsBlocked)
{
    constexpr std::chrono::milliseconds BlockLength { 3000 };
    struct Case {
        const char* name;
        QStringList keys; // sent while the main thread is blocked
        QString field; // what zenity prints, Return having been pressed after the block
        bool returnEndsZenity;
    };
    const Case cases[] = {
        { "a press", { QStringLiteral("key Left"), QStringLiteral("type X") }, QStringLiteral("abXc"), false },
        { "a held key",
            { QStringLiteral("keydown Left"), QStringLiteral("sleep 1.2"), QStringLiteral("keyup Left"),
                QStringLiteral("type X") },
            QStringLiteral("Xabc"), false },
        { "a Return the popup withholds", { QStringLiteral("key Return") }, QStringLiteral("abc"), true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto zenity = openZenity();
        ASSERT_TRUE(typeText(QStringLiteral("abc")));
        Recorder recorder(tap());
        recorder.withholdReturn = true;
        tap().setWithholdableKeys({ keys::Return, keys::Left });
        FreezeProbe probe;
        spin(100ms);
        QTemporaryFile script;
        const std::unique_ptr<QProcess> keys = startKeys(script, test.keys);
        ASSERT_TRUE(keys);
        std::this_thread::sleep_for(BlockLength);
        EXPECT_TRUE(waitUntil([&] { return keys->state() == QProcess::NotRunning; }, 5s));
        spin(300ms);
        // Read once the main thread runs again: the probe counts a freeze when it ends.
        const std::chrono::microseconds held = probe.longestFreeze();
        EXPECT_TRUE(probe.sawFreeze());
        EXPECT_LT(held, BlockLength / 2) << "the keyboard waited for the main thread";
        std::printf("[ figure ] keyboard held for %lld us while the main thread was blocked for %lld ms (%s)\n",
            static_cast<long long>(held.count()), static_cast<long long>(BlockLength.count()), test.name);
        EXPECT_EQ(recorder.count(keys::Return), 0) << "the handler got a key the application already had";
        recorder.withholdReturn = false;
        if (!test.returnEndsZenity) {
            ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        }
        EXPECT_EQ(printedLine(*zenity), test.field);
        tap().setWithholdableKeys({});
    }
}

TEST_F(X11KeyboardTest, FrozenKeyIsHandledQuicklyWhenTheHandlerIsQuick)
{
    auto zenity = openZenity();
    Recorder recorder(tap());
    recorder.withholdReturn = true;
    tap().setWithholdableKeys({ keys::Return });
    FreezeProbe probe;
    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        ASSERT_TRUE(waitUntil([&] { return recorder.count(keys::Return) == i; }, 3s));
    }
    spin(100ms);
    std::printf("[ figure ] longest keyboard hold of 10 withheld Returns with a quick handler: %lld us\n",
        static_cast<long long>(probe.longestFreeze().count()));
    EXPECT_TRUE(zenity->isRunning());
    tap().setWithholdableKeys({});
}

} // namespace
} // namespace quorvel::test
