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
        desktop.permissions().setInputMonitoring(c.input);
        desktop.permissions().setAccessibility(c.accessibility);
        PermissionsSettingsTab tab(platform());
        EXPECT_EQ(tab.hasInputMonitoring(), c.input);
        EXPECT_EQ(tab.hasAccessibility(), c.accessibility);
        EXPECT_EQ(tab.inputMonitoringIcon(), QString::fromUtf8(c.inputIcon));
        EXPECT_EQ(tab.inputMonitoringTint(), QString::fromUtf8(c.inputTint));
        EXPECT_EQ(tab.accessibilityIcon(), QString::fromUtf8(c.accessibilityIcon));
        EXPECT_EQ(tab.accessibilityTint(), QString::fromUtf8(c.accessibilityTint));
    }
}

TEST_F(PermissionsSettingsTabTest, ChangesShowAtTheNextTwoSecondTick)
{
    desktop.permissions().setInputMonitoring(false);
    PermissionsSettingsTab tab(platform());
    desktop.permissions().setInputMonitoring(true);
    desktop.permissions().setAccessibility(false);
    desktop.advance(1999ms);
    EXPECT_FALSE(tab.hasInputMonitoring()); // no refresh at construction or before 2 s
    EXPECT_TRUE(tab.hasAccessibility());
    desktop.advance(1ms);
    EXPECT_TRUE(tab.hasInputMonitoring());
    EXPECT_FALSE(tab.hasAccessibility());

    desktop.permissions().setAccessibility(true);
    desktop.advance(2000ms);
    EXPECT_TRUE(tab.hasAccessibility());
}

TEST_F(PermissionsSettingsTabTest, GrantOpensTheSettingsPageAndRequestsNothing)
{
    desktop.permissions().setInputMonitoring(false);
    desktop.permissions().setAccessibility(false);
    PermissionsSettingsTab tab(platform());
    tab.grantInputMonitoring();
    tab.grantAccessibility();
    EXPECT_EQ(desktop.permissions().inputMonitoringSettingsOpened(), 1);
    EXPECT_EQ(desktop.permissions().accessibilitySettingsOpened(), 1);
    EXPECT_EQ(desktop.permissions().inputMonitoringRequests(), 0);
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0);
    EXPECT_FALSE(tab.hasInputMonitoring()); // the state changes only with the next tick
}

TEST_F(PermissionsSettingsTabTest, OnWaylandOnlyTheInputMethodCountsAndAddTellsTheView)
{
    desktop.inputSources().setSession(InputSources::Session::Wayland);
    desktop.inputSources().setState({ true, true, false, false, true });
    PermissionsSettingsTab tab(platform());
    EXPECT_FALSE(tab.hasKeyboardHook());
    EXPECT_EQ(tab.limits().size(), 2);
    EXPECT_TRUE(tab.canAddInputSource());
    int changes = 0;
    QObject::connect(&tab, &PermissionsSettingsTab::permissionsChanged, [&changes] { ++changes; });
    tab.addInputSource();
    EXPECT_TRUE(desktop.inputSources().state().listed);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(tab.canAddInputSource());
    EXPECT_EQ(desktop.permissions().inputMonitoringSettingsOpened(), 0);
}

TEST_F(PermissionsSettingsTabTest, TheTimerEndsWithTheTab)
{
    {
        PermissionsSettingsTab tab(platform());
        EXPECT_EQ(desktop.scheduler().activeTimerCount(), 1);
    }
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 0);
    desktop.advance(10000ms);
}

} // namespace
} // namespace quorvel
