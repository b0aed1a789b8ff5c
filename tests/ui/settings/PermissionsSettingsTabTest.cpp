#include "ui/settings/PermissionsSettingsTab.h"

#include "SettingsFixture.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

class PermissionsSettingsTabTest : public testing::Test, protected test::SettingsFixture { };

TEST_F(PermissionsSettingsTabTest, IconsAndColoursFollowEachPermission)
{
    const struct {
        bool input;
        bool accessibility;
        const char* inputIcon;
        const char* inputTint;
        const char* accessibilityIcon;
        const char* accessibilityTint;
    } cases[] = {
        { true, true, "checkmark.circle.fill", "green", "checkmark.circle.fill", "green" },
        { false, true, "xmark.circle.fill", "red", "checkmark.circle.fill", "green" },
        { true, false, "checkmark.circle.fill", "green", "minus.circle.fill", "yellow" },
        { false, false, "xmark.circle.fill", "red", "minus.circle.fill", "yellow" },
    };
    for (const auto& c : cases) {
        desktop.permissions().setOffersKeyboardHook(c.input);
        desktop.permissions().setAccessibility(c.accessibility);
        PermissionsSettingsTab tab(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
        EXPECT_EQ(tab.status()->hasInputMonitoring(), c.input);
        EXPECT_EQ(tab.status()->hasAccessibility(), c.accessibility);
        EXPECT_EQ(tab.status()->inputMonitoringIcon(), QString::fromUtf8(c.inputIcon));
        EXPECT_EQ(tab.status()->inputMonitoringTint(), QString::fromUtf8(c.inputTint));
        EXPECT_EQ(tab.status()->accessibilityIcon(), QString::fromUtf8(c.accessibilityIcon));
        EXPECT_EQ(tab.status()->accessibilityTint(), QString::fromUtf8(c.accessibilityTint));
    }
}

TEST_F(PermissionsSettingsTabTest, ChangesShowAtTheNextTwoSecondTick)
{
    desktop.permissions().setOffersKeyboardHook(false);
    PermissionsSettingsTab tab(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    desktop.permissions().setOffersKeyboardHook(true);
    desktop.permissions().setAccessibility(false);
    desktop.advance(1999ms);
    EXPECT_FALSE(tab.status()->hasInputMonitoring()); // no refresh at construction or before 2 s
    EXPECT_TRUE(tab.status()->hasAccessibility());
    desktop.advance(1ms);
    EXPECT_TRUE(tab.status()->hasInputMonitoring());
    EXPECT_FALSE(tab.status()->hasAccessibility());

    desktop.permissions().setAccessibility(true);
    desktop.advance(2000ms);
    EXPECT_TRUE(tab.status()->hasAccessibility());
}

TEST_F(PermissionsSettingsTabTest, TurnOnSwitchesAccessibilityOnceAndLogsIt)
{
    desktop.permissions().setAccessibility(false);
    PermissionsSettingsTab tab(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0) << "nothing is switched on unasked";
    EXPECT_TRUE(tab.status()->accessibilityDetail().startsWith(u"Off"));
    int changes = 0;
    QObject::connect(tab.status(), &PermissionStatus::changed, [&] { ++changes; });
    desktop.permissions().setAccessibility(true); // what the desktop does when asked
    tab.status()->turnOnAccessibility();
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 1);
    EXPECT_TRUE(tab.status()->hasAccessibility()) << "shown at once, not at the next tick";
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().startsWith(u"[Quorvel] Turning on the desktop's accessibility"));
    tab.status()->turnOnAccessibility();
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 1) << "already on";
}

TEST_F(PermissionsSettingsTabTest, SaysWhichSessionAndChannel)
{
    PermissionsSettingsTab x11(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    EXPECT_EQ(x11.status()->sessionLine(), u"Session: X11");
    EXPECT_TRUE(x11.status()->channelLine().endsWith(u"In use now: the keyboard hook."));
    desktop.inputSources().setSession(InputSources::Session::Wayland);
    PermissionsSettingsTab wayland(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    EXPECT_EQ(wayland.status()->sessionLine(), u"Session: Wayland");
    EXPECT_TRUE(wayland.status()->channelLine().startsWith(u"Nothing sees your typing yet"));
}

TEST_F(PermissionsSettingsTabTest, OnWaylandOnlyTheInputMethodCountsAndAddTellsTheView)
{
    desktop.inputSources().setSession(InputSources::Session::Wayland);
    desktop.inputSources().setState({ true, true, false, false, true });
    PermissionsSettingsTab tab(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    EXPECT_FALSE(tab.status()->hasKeyboardHook());
    EXPECT_EQ(tab.status()->limits().size(), 2);
    EXPECT_TRUE(tab.status()->canAddInputSource());
    int changes = 0;
    QObject::connect(tab.status(), &PermissionStatus::changed, [&changes] { ++changes; });
    tab.status()->addInputSource();
    EXPECT_TRUE(desktop.inputSources().state().listed);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(tab.status()->canAddInputSource());
}

TEST_F(PermissionsSettingsTabTest, TheTimerEndsWithTheTab)
{
    {
        PermissionsSettingsTab tab(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
        EXPECT_EQ(desktop.scheduler().activeTimerCount(), 1);
    }
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 0);
    desktop.advance(10000ms);
}

} // namespace
} // namespace quorvel
