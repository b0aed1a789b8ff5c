// Typing through the keyboard monitor into a text field of the fake desktop.
#include "MonitorLog.h"
#include "Printers.h"
#include "preferences/Preferences.h"
#include "input/KeyboardMonitor.h"
#include "input/TriggerDetector.h"
#include "platform/KeyCodes.h"
#include "platform/fake/FakeDesktop.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

using namespace quorvel;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

std::vector<int64_t> codesOf(const std::vector<fake::KeyRecord>& keys)
{
    std::vector<int64_t> codes;
    for (const fake::KeyRecord& key : keys)
        codes.push_back(key.keyCode);
    return codes;
}

class MonitorFlowTest : public testing::Test {
protected:
    MonitorFlowTest()
    {
        monitor.onKeyEvent = [this](const std::optional<QString>& characters, int64_t keyCode, uint64_t) {
            reportedCodes.push_back(keyCode);
            if (characters)
                reportedText += *characters;
            if (handler)
                handler(characters, keyCode);
            return false;
        };
    }

    // Declared in this order so that the monitor goes first, while its log and tap still exist.
    test::LogCapture log;
    fake::FakeDesktop desktop;
    std::shared_ptr<fake::FakeApplication> editor
        = desktop.addApplication(QStringLiteral("org.example.Editor"), QStringLiteral("Editor"));
    std::shared_ptr<fake::FakeElement> field = desktop.addTextField(editor);
    KeyboardMonitor monitor { desktop.eventTap(), desktop.permissions(), desktop.scheduler() };
    std::vector<int64_t> reportedCodes;
    QString reportedText;
    // What the coordinator would do with the key, run inside the monitor's callback.
    std::function<void(const std::optional<QString>&, int64_t)> handler;
};

TEST_F(MonitorFlowTest, EverythingReachesTheFieldWhileNotIntercepting)
{
    ASSERT_TRUE(monitor.start());
    desktop.typeText(QStringLiteral("hi :smile\u00e9\n\t"));
    desktop.pressKey(keys::Escape);
    desktop.pressKey(keys::Delete);
    EXPECT_EQ(field->value(), QStringLiteral("hi :smile"));
    EXPECT_THAT(desktop.withheldKeys(), IsEmpty());
    EXPECT_EQ(codesOf(desktop.deliveredKeys()), reportedCodes);
    EXPECT_EQ(reportedText, QStringLiteral("hi :smile\u00e9\r\t"));
}

struct InterceptCase {
    const char* name;
    bool consumeArrows;
    std::vector<int64_t> withheld;
    QString fieldAfter; // after "ab", the keys pressed and "c"
};

void PrintTo(const InterceptCase& c, std::ostream* out)
{
    *out << c.name;
}

class InterceptFlowTest : public MonitorFlowTest, public testing::WithParamInterface<InterceptCase> { };

TEST_P(InterceptFlowTest, FieldReceivesExactlyWhatIsNotWithheld)
{
    const InterceptCase& c = GetParam();
    ASSERT_TRUE(monitor.start());
    desktop.typeText(QStringLiteral("ab"));
    monitor.setIntercepting(true);
    monitor.setShouldConsumeArrows(c.consumeArrows);
    desktop.clearKeyLogs();
    const int64_t pressed[] = { keys::Return, keys::Tab, keys::Escape, keys::Down, keys::Up, keys::Left, keys::Space,
        keys::Right, keys::Delete };
    for (int64_t code : pressed)
        desktop.pressKey(code);
    desktop.typeText(QStringLiteral("c"));

    EXPECT_EQ(codesOf(desktop.withheldKeys()), c.withheld);
    EXPECT_EQ(desktop.deliveredKeys().size() + desktop.withheldKeys().size(), std::size(pressed) + 1);
    EXPECT_EQ(field->value(), c.fieldAfter);
}

INSTANTIATE_TEST_SUITE_P(Flags, InterceptFlowTest,
    testing::Values(
        // Left puts the caret between a and b, Space goes there, Right passes b, Delete removes it.
        InterceptCase { "PopupKeys", false, { keys::Return, keys::Tab, keys::Escape, keys::Down, keys::Up }, "a c" },
        // The caret stays at the end: Space, then Delete removes it again.
        InterceptCase { "PopupKeysAndArrows", true,
            { keys::Return, keys::Tab, keys::Escape, keys::Down, keys::Up, keys::Left, keys::Right }, "abc" }),
    [](const testing::TestParamInfo<InterceptCase>& param) { return std::string(param.param.name); });

TEST_F(MonitorFlowTest, ArrowsMoveTheCaretOnlyWhenNotConsumed)
{
    ASSERT_TRUE(monitor.start());
    desktop.typeText(QStringLiteral("ab"));
    monitor.setIntercepting(true);
    desktop.pressKey(keys::Left);
    desktop.typeText(QStringLiteral("x"));
    EXPECT_EQ(field->value(), QStringLiteral("axb"));

    monitor.setShouldConsumeArrows(true);
    desktop.pressKey(keys::Left);
    desktop.typeText(QStringLiteral("y"));
    EXPECT_EQ(field->value(), QStringLiteral("axyb"));
}

// A small stand-in for the coordinator: the popup opens on a non-empty query, Right opens the
// skin-tone row, and a confirmation or cancellation closes both.
class PopupFlowTest : public MonitorFlowTest {
protected:
    PopupFlowTest()
    {
        detector.onQueryChanged = [this](const QString& query) { monitor.setIntercepting(!query.isEmpty()); };
        detector.onConfirm = [this](const QString& query) {
            confirmed.append(query);
            closePopup();
        };
        detector.onCancel = [this] { closePopup(); };
        handler = [this](const std::optional<QString>& characters, int64_t keyCode) {
            // While the popup is open the arrows steer it and never reach the detector.
            if (monitor.isIntercepting() && (keyCode == keys::Left || keyCode == keys::Right)) {
                if (keyCode == keys::Right)
                    monitor.setShouldConsumeArrows(true);
                return;
            }
            detector.handleKey(characters, keyCode, 0);
        };
    }

    void closePopup()
    {
        monitor.setIntercepting(false);
        monitor.setShouldConsumeArrows(false);
    }

    Preferences preferences { desktop.userDefaults() };
    TriggerDetector detector { preferences };
    QStringList confirmed;
};

TEST_F(PopupFlowTest, ConfirmingReturnIsWithheldThoughItClearsTheFlags)
{
    ASSERT_TRUE(monitor.start());
    desktop.typeText(QStringLiteral("x :sm"));
    ASSERT_TRUE(monitor.isIntercepting());
    EXPECT_THAT(desktop.eventTap().withholdableKeys(),
        UnorderedElementsAre(keys::Return, keys::Tab, keys::Escape, keys::Down, keys::Up, keys::Left, keys::Right));

    desktop.pressKey(keys::Return);
    EXPECT_EQ(confirmed, QStringList { QStringLiteral("sm") });
    EXPECT_FALSE(monitor.isIntercepting());
    EXPECT_THAT(codesOf(desktop.withheldKeys()), ElementsAre(keys::Return));
    EXPECT_THAT(desktop.eventTap().withholdableKeys(), IsEmpty());

    // The popup is gone: the next Return reaches the application.
    desktop.pressKey(keys::Return);
    EXPECT_EQ(desktop.withheldKeys().size(), 1u);
    EXPECT_EQ(desktop.deliveredKeys().back().keyCode, keys::Return);
    EXPECT_EQ(field->value(), QStringLiteral("x :sm"));
}

TEST_F(PopupFlowTest, RightThatOpensTheSkinToneRowIsWithheld)
{
    ASSERT_TRUE(monitor.start());
    desktop.typeText(QStringLiteral(":th"));
    const long long caret = field->caret();
    desktop.pressKey(keys::Right);
    EXPECT_TRUE(monitor.shouldConsumeArrows());
    EXPECT_THAT(codesOf(desktop.withheldKeys()), ElementsAre(keys::Right));
    EXPECT_THAT(desktop.eventTap().withholdableKeys(),
        UnorderedElementsAre(keys::Return, keys::Tab, keys::Escape, keys::Down, keys::Up, keys::Left, keys::Right));

    desktop.pressKey(keys::Left);
    EXPECT_EQ(field->caret(), caret);

    // Escape cancels and closes the row; it is withheld as a popup key.
    desktop.pressKey(keys::Escape);
    EXPECT_THAT(codesOf(desktop.withheldKeys()), ElementsAre(keys::Right, keys::Left, keys::Escape));
    EXPECT_THAT(desktop.eventTap().withholdableKeys(), IsEmpty());
    desktop.pressKey(keys::Left);
    EXPECT_EQ(field->caret(), caret - 1);
}

TEST_F(PopupFlowTest, ConfirmingTriggerAndSpaceReachTheField)
{
    ASSERT_TRUE(monitor.start());
    desktop.typeText(QStringLiteral(":ok: :no "));
    EXPECT_EQ(confirmed, QStringList { QStringLiteral("ok") });
    EXPECT_EQ(field->value(), QStringLiteral(":ok: :no "));
    EXPECT_THAT(desktop.withheldKeys(), IsEmpty());
}

TEST_F(MonitorFlowTest, StartTwiceMakesOneTap)
{
    EXPECT_TRUE(monitor.start());
    EXPECT_TRUE(monitor.start());
    EXPECT_EQ(desktop.eventTap().createAttempts(), 1);
    EXPECT_EQ(log.lines(), QStringList { kStarted });
    desktop.typeText(QStringLiteral("a"));
    EXPECT_EQ(reportedCodes.size(), 1u);
}

TEST_F(MonitorFlowTest, StartWithoutAccessibilityWaitsForIt)
{
    desktop.permissions().setAccessibility(false);
    EXPECT_FALSE(monitor.start());
    EXPECT_FALSE(monitor.start());
    EXPECT_EQ(log.lines(), (QStringList { kNoPermission, kNoPermission }));
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0);
    EXPECT_EQ(desktop.eventTap().createAttempts(), 0);

    desktop.typeText(QStringLiteral("ab"));
    EXPECT_THAT(reportedCodes, IsEmpty());
    EXPECT_EQ(field->value(), QStringLiteral("ab"));

    desktop.permissions().setAccessibility(true);
    EXPECT_TRUE(monitor.start());
    EXPECT_EQ(log.lines().last(), kStarted);
}

TEST_F(MonitorFlowTest, RefusedTapIsReported)
{
    desktop.eventTap().setCreationAllowed(false);
    EXPECT_FALSE(monitor.start());
    EXPECT_EQ(log.lines(), QStringList { kCreateFailed });
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 0);
}

TEST_F(MonitorFlowTest, HealthCheckSwitchesTheTapBackOn)
{
    ASSERT_TRUE(monitor.start());
    log.clear();
    desktop.eventTap().disableBySystem();
    desktop.sendTapDisabledNotice(); // taken here, so only the health check is left to act
    desktop.eventTap().setEnabled(false);

    desktop.advance(4s);
    EXPECT_FALSE(desktop.eventTap().isEnabled());
    desktop.advance(1s);
    EXPECT_TRUE(desktop.eventTap().isEnabled());
    EXPECT_EQ(log.lines(), QStringList { kReEnabling });

    desktop.typeText(QStringLiteral("a"));
    EXPECT_THAT(reportedCodes, ElementsAre(keys::Other));
}

TEST_F(MonitorFlowTest, NoticeOfTheSystemSwitchesTheTapBackOnAtOnce)
{
    for (TapEvent::Type reason : { TapEvent::Type::DisabledByTimeout, TapEvent::Type::DisabledByUserInput }) {
        SCOPED_TRACE(static_cast<int>(reason));
        ASSERT_TRUE(monitor.start());
        monitor.setIntercepting(true);
        desktop.clearKeyLogs();
        reportedCodes.clear();
        log.clear();

        desktop.eventTap().disableBySystem(reason);
        // The key that came while the tap was off goes past it with the notice.
        desktop.pressKey(keys::Return);
        EXPECT_TRUE(desktop.eventTap().isEnabled());
        EXPECT_THAT(codesOf(desktop.deliveredKeys()), ElementsAre(keys::Return));
        EXPECT_THAT(reportedCodes, IsEmpty());

        desktop.pressKey(keys::Return);
        EXPECT_THAT(codesOf(desktop.withheldKeys()), ElementsAre(keys::Return));
        EXPECT_THAT(log.lines(), IsEmpty());
        monitor.stop();
        monitor.setIntercepting(false);
    }
}

TEST_F(MonitorFlowTest, ModifierChangesAreNotReported)
{
    ASSERT_TRUE(monitor.start());
    monitor.setIntercepting(true);
    desktop.pressModifier(keys::ShiftMask);
    desktop.pressModifier(keys::SuperMask | keys::ShiftMask);
    desktop.pressModifier(0);
    EXPECT_EQ(desktop.tapEvents().size(), 3u);
    EXPECT_THAT(reportedCodes, IsEmpty());
    EXPECT_THAT(desktop.withheldKeys(), IsEmpty());
}

TEST_F(MonitorFlowTest, StopLetsEveryKeyThrough)
{
    ASSERT_TRUE(monitor.start());
    monitor.setIntercepting(true);
    monitor.stop();
    EXPECT_EQ(log.lines(), (QStringList { kStarted, kStopped }));
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 0);

    desktop.pressKey(keys::Return);
    desktop.typeText(QStringLiteral("a"));
    EXPECT_THAT(desktop.withheldKeys(), IsEmpty());
    EXPECT_THAT(reportedCodes, IsEmpty());
    EXPECT_EQ(field->value(), QStringLiteral("a"));

    monitor.stop();
    EXPECT_EQ(log.lines().last(), kStopped);
}

} // namespace
