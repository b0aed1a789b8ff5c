#include "SettingsViewTest.h"
#include "ui/PermissionStatus.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

// The Permissions tab of the settings window offscreen.

TEST_F(SettingsViewTest, PermissionsTabShowsTheSessionAndTurnsAccessibilityOnWhenAsked)
{
    desktop.permissions().setAccessibility(false);
    open(SettingsView::Permissions);
    screenshot("permissions-missing");
    EXPECT_TRUE(shows("Session: X11"));
    EXPECT_TRUE(shows("Sees keys through XInput 2 and types through XTest"));
    EXPECT_FALSE(shows("Input Monitoring"));
    QQuickItem* turnOn = test::itemNamed(named("accessibilityRow"), "grantButton");
    EXPECT_EQ(textOf(turnOn), u"Turn On");
    EXPECT_FALSE(test::itemNamed(named("keyboardHookRow"), "grantButton")->isVisible());
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0);

    desktop.permissions().setAccessibility(true);
    click(turnOn);
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 1);
    settle();
    EXPECT_FALSE(turnOn->isVisible());
    EXPECT_TRUE(shows(
        PermissionStatus(desktop.permissions(), &desktop.inputSources(), desktop.scheduler()).accessibilityDetail()));
}

TEST_F(SettingsViewTest, PermissionsTabOnX11OffersTheInputMethodBesideTheHookAndSaysWhichServes)
{
    desktop.inputSources().setState({ true, true, false, false, true });
    open(SettingsView::Permissions);
    screenshot("permissions-x11");
    EXPECT_TRUE(shows("Keyboard Hook"));
    EXPECT_TRUE(shows("Add Quorvel as an input source"));
    EXPECT_TRUE(shows("Either the input method or the keyboard hook works. In use now: the keyboard hook."));
    EXPECT_TRUE(allNamed("limitLine").isEmpty());
    QQuickItem* add = test::itemNamed(named("inputMethodRow"), "grantButton");
    EXPECT_EQ(textOf(add), u"Add");

    desktop.inputSources().setState({ true, true, true, true, true }); // `ibus engine quorvel`
    desktop.advance(2000ms);
    EXPECT_TRUE(shows("Either the input method or the keyboard hook works. In use now: the input method."));
    EXPECT_TRUE(shows("Quorvel is the input source in use"));
    EXPECT_FALSE(add->isVisible());
}

TEST_F(SettingsViewTest, PermissionsTabOnWaylandShowsOnlyTheInputMethodAndAddsIt)
{
    desktop.inputSources().setSession(InputSources::Session::Wayland);
    desktop.inputSources().setState({ true, true, false, false, true });
    open(SettingsView::Permissions);
    screenshot("permissions-wayland");
    EXPECT_FALSE(shows("Input Monitoring"));
    EXPECT_FALSE(shows("Accessibility"));
    EXPECT_EQ(named("permissionsNote"), nullptr);
    EXPECT_TRUE(shows("Nothing sees your typing yet: Quorvel works once it is the input source in use."));
    EXPECT_TRUE(shows("The keyboard hook is not available on Wayland: Quorvel sees typing only through its input "
                      "method."));
    EXPECT_TRUE(shows("Blocked Apps and Paste Mode Apps cannot apply on Wayland, because the application in front "
                      "cannot be known."));

    ASSERT_EQ(allNamed("grantButton").size(), 1);
    click(allNamed("grantButton").first());
    EXPECT_EQ(desktop.inputSources().additions(), 1);
    EXPECT_TRUE(desktop.inputSources().state().listed);
    EXPECT_TRUE(allNamed("grantButton").isEmpty());
    EXPECT_TRUE(shows("Quorvel is one of your input sources: switch to it to type shortcodes"));
}

} // namespace
} // namespace quorvel
