#include "input/KeyboardMonitor.h"

#include "MonitorLog.h"
#include "Printers.h"
#include "platform/KeyCodes.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakePermissions.h"
#include "platform/fake/FakeScheduler.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace quorvel;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

using test::caseName;

// A tap that only records what the monitor asks of it; tests send events through its callback.
class StubTap final : public EventTap {
public:
    bool create(Callback callback) override
    {
        ++createCalls;
        if (!creationAllowed)
            return false;
        m_callback = std::move(callback);
        enabled = true;
        return true;
    }
    void destroy() override
    {
        m_callback = nullptr;
        enabled = false;
    }
    bool exists() const override { return static_cast<bool>(m_callback); }
    bool isEnabled() const override { return exists() && enabled; }
    void setEnabled(bool on) override { enabled = on; }
    void setWithholdableKeys(const std::vector<int64_t>& keyCodes) override { announced.push_back(keyCodes); }
    void setShortcut(const std::optional<KeyChord>& chord) override { shortcut = chord; }
    bool isShortcutHeldElsewhere() const override { return false; }
    bool isSecureInputActive() const override { return false; }
    void holdUserKeys(bool) override { }

    // True when the monitor withholds the event.
    bool send(const TapEvent& event) { return m_callback(event); }

    bool creationAllowed = true;
    bool enabled = false;
    int createCalls = 0;
    std::vector<std::vector<int64_t>> announced;
    std::optional<KeyChord> shortcut;

private:
    Callback m_callback;
};

struct Reported {
    std::optional<QString> characters;
    int64_t keyCode;
    uint64_t flags;
    bool operator==(const Reported&) const = default;
};

void PrintTo(const Reported& r, std::ostream* out)
{
    *out << '(' << (r.characters ? '"' + r.characters->toStdString() + '"' : std::string("none")) << ", " << r.keyCode
         << ", 0x" << std::hex << r.flags << std::dec << ')';
}

TapEvent keyDown(int64_t keyCode, std::optional<QString> characters = std::nullopt, uint64_t flags = 0)
{
    return { TapEvent::Type::KeyDown, keyCode, flags, std::move(characters) };
}

class KeyboardMonitorTest : public testing::Test {
protected:
    KeyboardMonitorTest()
    {
        monitor.onKeyEvent = [this](const std::optional<QString>& characters, int64_t keyCode, uint64_t flags) {
            reported.push_back({ characters, keyCode, flags });
            if (handler)
                handler();
            return takesKeys;
        };
    }

    StubTap tap;
    fake::FakePermissions permissions;
    fake::FakeClock clock;
    fake::FakeScheduler scheduler { clock };
    test::LogCapture log;
    KeyboardMonitor monitor { tap, permissions, scheduler };
    std::vector<Reported> reported;
    // What the handler answers: true when it took the key for a composition.
    bool takesKeys = false;
    // Runs inside onKeyEvent, as the coordinator's handler would.
    std::function<void()> handler;
};

// The shortcut is reserved when the tap is made, follows each change, and its presses go to
// onShortcut alone, withheld exactly when it takes them.
TEST_F(KeyboardMonitorTest, TheShortcutIsReservedAtTheTapAndReportedApart)
{
    const KeyChord chord { 0x2e, keys::SuperMask };
    monitor.setShortcut(chord);
    EXPECT_EQ(tap.shortcut, std::nullopt) << "no tap yet";
    ASSERT_TRUE(monitor.start());
    EXPECT_EQ(tap.shortcut, chord);
    int pressed = 0;
    bool takes = true;
    monitor.onShortcut = [&] {
        ++pressed;
        return takes;
    };
    const TapEvent shortcut { TapEvent::Type::Shortcut, keys::Other, keys::SuperMask, QStringLiteral(".") };
    EXPECT_TRUE(tap.send(shortcut));
    takes = false;
    EXPECT_FALSE(tap.send(shortcut));
    EXPECT_EQ(pressed, 2);
    EXPECT_TRUE(reported.empty()) << "not a key of the entry";
    monitor.setShortcut(std::nullopt);
    EXPECT_EQ(tap.shortcut, std::nullopt);
}

TEST_F(KeyboardMonitorTest, ThePickerAnnouncesItsTypingKeysWhileIntercepting)
{
    ASSERT_TRUE(monitor.start());
    monitor.setWithholdsTyping(true);
    EXPECT_TRUE(tap.announced.back().empty()) << "only while the popup is up";
    monitor.setIntercepting(true);
    EXPECT_THAT(tap.announced.back(), testing::IsSupersetOf({ keys::Return, keys::Space, keys::Delete, keys::Other }));
    monitor.setWithholdsTyping(false);
    EXPECT_THAT(tap.announced.back(), testing::Not(testing::Contains(keys::Other)));
}

struct SwallowCase {
    std::string name;
    bool intercepting;
    bool consumeArrows;
    TapEvent event;
    bool withheld;
};

void PrintTo(const SwallowCase& c, std::ostream* out)
{
    *out << c.name;
}

class SwallowTest : public KeyboardMonitorTest, public testing::WithParamInterface<SwallowCase> { };

TEST_P(SwallowTest, WithholdsExactlyThePopupKeysAndReportsEveryKey)
{
    const SwallowCase& c = GetParam();
    ASSERT_TRUE(monitor.start());
    monitor.setIntercepting(c.intercepting);
    monitor.setShouldConsumeArrows(c.consumeArrows);
    EXPECT_EQ(tap.send(c.event), c.withheld);
    EXPECT_THAT(reported, ElementsAre(Reported { c.event.characters, c.event.keyCode, c.event.flags }));
}

std::vector<SwallowCase> swallowCases()
{
    const TapEvent letter = keyDown(keys::Other, "a");
    std::vector<SwallowCase> cases;
    for (bool arrows : { false, true }) {
        const std::string on = arrows ? "WithArrows" : "";
        for (const auto& [name, event] : { std::pair { "Return", keyDown(keys::Return, "\r") },
                 std::pair { "Tab", keyDown(keys::Tab, "\t") }, std::pair { "Escape", keyDown(keys::Escape, "\x1b") },
                 std::pair { "Down", keyDown(keys::Down) }, std::pair { "Up", keyDown(keys::Up) },
                 std::pair { "Left", keyDown(keys::Left) }, std::pair { "Right", keyDown(keys::Right) } }) {
            cases.push_back({ std::string("NotIntercepting") + on + name, false, arrows, event, false });
        }
        cases.push_back({ "NotIntercepting" + on + "Letter", false, arrows, letter, false });
    }
    for (const auto& [name, event] : { std::pair { "Return", keyDown(keys::Return, "\r") },
             std::pair { "Tab", keyDown(keys::Tab, "\t") }, std::pair { "Escape", keyDown(keys::Escape, "\x1b") },
             std::pair { "Down", keyDown(keys::Down) }, std::pair { "Up", keyDown(keys::Up) },
             // Modifier flags play no part in the decision.
             std::pair { "CommandReturn", keyDown(keys::Return, "\r", keys::SuperMask) },
             std::pair { "ShiftTab", keyDown(keys::Tab, "\t", keys::ShiftMask) } }) {
        cases.push_back({ std::string("Intercepting") + name, true, false, event, true });
        cases.push_back({ std::string("InterceptingWithArrows") + name, true, true, event, true });
    }
    for (const auto& [name, event] :
        { std::pair { "Left", keyDown(keys::Left) }, std::pair { "Right", keyDown(keys::Right) } }) {
        cases.push_back({ std::string("Intercepting") + name, true, false, event, false });
        cases.push_back({ std::string("InterceptingWithArrows") + name, true, true, event, true });
    }
    for (const auto& [name, event] : { std::pair { "Letter", letter }, std::pair { "Space", keyDown(keys::Space, " ") },
             std::pair { "Delete", keyDown(keys::Delete, "\b") }, std::pair { "Trigger", keyDown(keys::Other, ":") },
             std::pair { "NoText", keyDown(keys::Other) },
             std::pair { "CommandV", keyDown(keys::V, "v", keys::SuperMask) } }) {
        cases.push_back({ std::string("InterceptingWithArrows") + name, true, true, event, false });
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Keys, SwallowTest, testing::ValuesIn(swallowCases()), caseName<SwallowCase>);

// The handler changes the flags while the key is being handled.
struct HandlerCase {
    std::string name;
    bool interceptingBefore;
    bool arrowsBefore;
    TapEvent event;
    bool interceptingAfter;
    bool arrowsAfter;
    bool withheld;
};

void PrintTo(const HandlerCase& c, std::ostream* out)
{
    *out << c.name;
}

class HandlerChangesFlagsTest : public KeyboardMonitorTest, public testing::WithParamInterface<HandlerCase> { };

TEST_P(HandlerChangesFlagsTest, KeyBelongsToThePopupBeforeOrAfter)
{
    const HandlerCase& c = GetParam();
    ASSERT_TRUE(monitor.start());
    monitor.setIntercepting(c.interceptingBefore);
    monitor.setShouldConsumeArrows(c.arrowsBefore);
    handler = [&] {
        monitor.setIntercepting(c.interceptingAfter);
        monitor.setShouldConsumeArrows(c.arrowsAfter);
    };
    EXPECT_EQ(tap.send(c.event), c.withheld);
}

INSTANTIATE_TEST_SUITE_P(Keys, HandlerChangesFlagsTest,
    testing::Values(
        HandlerCase { "ConfirmingReturnClearsBoth", true, true, keyDown(keys::Return, "\r"), false, false, true },
        HandlerCase { "ConfirmingTabClearsIntercepting", true, false, keyDown(keys::Tab, "\t"), false, false, true },
        HandlerCase { "EscapeClosesThePopup", true, false, keyDown(keys::Escape, "\x1b"), false, false, true },
        HandlerCase { "RightOpensTheSkinToneRow", true, false, keyDown(keys::Right), true, true, true },
        HandlerCase { "LeftClosesTheSkinToneRow", true, true, keyDown(keys::Left), true, false, true },
        HandlerCase { "DownThatOpensThePopup", false, false, keyDown(keys::Down), true, false, true },
        HandlerCase { "LetterThatOpensThePopup", false, false, keyDown(keys::Other, "s"), true, false, false },
        HandlerCase { "SpaceThatClosesThePopup", true, false, keyDown(keys::Space, " "), false, false, false },
        HandlerCase { "RightWhileRowStaysClosed", true, false, keyDown(keys::Right), true, false, false }),
    caseName<HandlerCase>);

TEST_F(KeyboardMonitorTest, KeyTheHandlerTakesIsWithheldWhateverThePopup)
{
    ASSERT_TRUE(monitor.start());
    takesKeys = true;
    EXPECT_TRUE(tap.send(keyDown(keys::Other, "s")));
    takesKeys = false;
    EXPECT_FALSE(tap.send(keyDown(keys::Other, "s")));
}

TEST_F(KeyboardMonitorTest, TellsTheTapWhichKeysItMayWithhold)
{
    ASSERT_TRUE(monitor.start());
    EXPECT_THAT(tap.announced, ElementsAre(IsEmpty()));
    tap.announced.clear();

    monitor.setIntercepting(true);
    monitor.setIntercepting(true);
    // The arrows are reserved with the popup already: the Right that opens the row is one.
    monitor.setShouldConsumeArrows(true);
    monitor.setIntercepting(false);
    monitor.setShouldConsumeArrows(false); // not intercepting: nothing changes for the tap
    monitor.setShouldConsumeArrows(true);
    monitor.setIntercepting(true);
    ASSERT_EQ(tap.announced.size(), 3u);
    EXPECT_THAT(tap.announced[0],
        UnorderedElementsAre(keys::Return, keys::Tab, keys::Escape, keys::Down, keys::Up, keys::Left, keys::Right));
    EXPECT_THAT(tap.announced[1], IsEmpty());
    EXPECT_EQ(tap.announced[2], tap.announced[0]);
}

TEST_F(KeyboardMonitorTest, NewTapLearnsTheKeysSetBeforeIt)
{
    monitor.setIntercepting(true);
    tap.announced.clear();
    ASSERT_TRUE(monitor.start());
    ASSERT_EQ(tap.announced.size(), 1u);
    EXPECT_THAT(tap.announced[0],
        UnorderedElementsAre(keys::Return, keys::Tab, keys::Escape, keys::Down, keys::Up, keys::Left, keys::Right));
}

TEST_F(KeyboardMonitorTest, ModifierChangesPassUnreported)
{
    ASSERT_TRUE(monitor.start());
    monitor.setIntercepting(true);
    monitor.setShouldConsumeArrows(true);
    EXPECT_FALSE(tap.send({ TapEvent::Type::FlagsChanged, keys::Return, keys::ShiftMask, std::nullopt }));
    EXPECT_FALSE(tap.send({ TapEvent::Type::FlagsChanged, keys::Left, keys::SuperMask, QStringLiteral("x") }));
    EXPECT_THAT(reported, IsEmpty());
}

TEST_F(KeyboardMonitorTest, KeyWithoutTextIsReportedWithoutCharacters)
{
    ASSERT_TRUE(monitor.start());
    tap.send(keyDown(keys::Other, QString()));
    tap.send(keyDown(keys::Left));
    tap.send(keyDown(keys::Other, "\u00e9"));
    EXPECT_THAT(reported,
        ElementsAre(Reported { std::nullopt, keys::Other, 0 }, Reported { std::nullopt, keys::Left, 0 },
            Reported { QStringLiteral("\u00e9"), keys::Other, 0 }));
}

TEST_F(KeyboardMonitorTest, NoticeOfDisabledTapEnablesItAgain)
{
    ASSERT_TRUE(monitor.start());
    monitor.setIntercepting(true);
    log.clear();
    for (TapEvent::Type notice : { TapEvent::Type::DisabledByTimeout, TapEvent::Type::DisabledByUserInput }) {
        tap.enabled = false;
        EXPECT_FALSE(tap.send({ notice, keys::Return, 0, std::nullopt }));
        EXPECT_TRUE(tap.isEnabled());
    }
    EXPECT_THAT(reported, IsEmpty());
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(KeyboardMonitorTest, StartTwiceCreatesOneTap)
{
    EXPECT_TRUE(monitor.start());
    EXPECT_TRUE(monitor.start());
    EXPECT_EQ(tap.createCalls, 1);
    EXPECT_EQ(scheduler.activeTimerCount(), 1);
    EXPECT_EQ(log.lines(), QStringList { kStarted });
    EXPECT_TRUE(monitor.isRunning());
}

TEST_F(KeyboardMonitorTest, StartWithoutAccessibilityWaitsAndNeverTurnsItOn)
{
    permissions.setAccessibility(false);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_FALSE(monitor.start());
        EXPECT_EQ(permissions.accessibilityRequests(), 0);
    }
    EXPECT_EQ(log.lines(), (QStringList { kNoPermission, kNoPermission, kNoPermission }));
    EXPECT_EQ(tap.createCalls, 0);
    EXPECT_EQ(scheduler.activeTimerCount(), 0);

    permissions.setAccessibility(true);
    EXPECT_TRUE(monitor.start());
    EXPECT_EQ(permissions.accessibilityRequests(), 0);
}

TEST_F(KeyboardMonitorTest, RefusedTapLeavesTheMonitorStopped)
{
    tap.creationAllowed = false;
    EXPECT_FALSE(monitor.start());
    EXPECT_EQ(log.lines(), QStringList { kCreateFailed });
    EXPECT_FALSE(monitor.isRunning());
    EXPECT_EQ(scheduler.activeTimerCount(), 0);
    EXPECT_EQ(permissions.accessibilityRequests(), 0);

    tap.creationAllowed = true;
    EXPECT_TRUE(monitor.start());
}

TEST_F(KeyboardMonitorTest, StopTearsDownAndMayStartAgain)
{
    monitor.stop();
    EXPECT_EQ(log.lines(), QStringList { kStopped });

    ASSERT_TRUE(monitor.start());
    monitor.stop();
    EXPECT_FALSE(tap.exists());
    EXPECT_EQ(scheduler.activeTimerCount(), 0);
    EXPECT_EQ(log.lines(), (QStringList { kStopped, kStarted, kStopped }));

    EXPECT_TRUE(monitor.start());
    EXPECT_EQ(tap.createCalls, 2);
    EXPECT_EQ(scheduler.activeTimerCount(), 1);
}

TEST_F(KeyboardMonitorTest, DestroyingTheMonitorStopsTheTap)
{
    auto own = std::make_unique<KeyboardMonitor>(tap, permissions, scheduler);
    ASSERT_TRUE(own->start());
    log.clear();
    own.reset();
    EXPECT_FALSE(tap.exists());
    EXPECT_EQ(scheduler.activeTimerCount(), 0);
    EXPECT_EQ(log.lines(), QStringList { kStopped });
    scheduler.advance(10s);
}

TEST_F(KeyboardMonitorTest, HealthCheckEnablesTheTapEveryFiveSeconds)
{
    ASSERT_TRUE(monitor.start());
    log.clear();
    tap.enabled = false;
    scheduler.advance(4999ms);
    EXPECT_FALSE(tap.isEnabled());
    EXPECT_THAT(log.lines(), IsEmpty());

    scheduler.advance(1ms);
    EXPECT_TRUE(tap.isEnabled());
    EXPECT_EQ(log.lines(), QStringList { kReEnabling });

    scheduler.advance(5s);
    EXPECT_EQ(log.lines().size(), 1);

    tap.enabled = false;
    scheduler.advance(5s);
    EXPECT_TRUE(tap.isEnabled());
    EXPECT_EQ(log.lines(), (QStringList { kReEnabling, kReEnabling }));
}

} // namespace
