// Screens, the pointer and the permissions of the real desktop.
#include "DesktopTest.h"
#include "platform/x11/X11Permissions.h"

#include <QGuiApplication>
#include <QScreen>

namespace quorvel::test {
namespace {

using ServicesTest = DesktopTest;

TEST_F(ServicesTest, ScreenAndPointerAreInBottomLeftCoordinates)
{
    Screens& screens = desktop().platform().screens;
    const std::vector<Screen> all = screens.screens();
    ASSERT_FALSE(all.empty());
    const QRect qtFrame = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(all.front().frame, (Rect { 0, 0, double(qtFrame.width()), double(qtFrame.height()) }));
    EXPECT_TRUE(screens.mainScreen());

    struct Case {
        int x;
        int y;
    };
    for (const Case& c : { Case { 100, 200 }, Case { 0, 0 }, Case { 640, 1000 } }) {
        SCOPED_TRACE(c.y);
        ASSERT_EQ(runTool(QStringLiteral("xdotool"),
                      { QStringLiteral("mousemove"), QString::number(c.x), QString::number(c.y) })
                      .exitCode,
            0);
        EXPECT_TRUE(waitUntil([&] { return screens.mouseLocation() == (Point { double(c.x), double(c.y) }); }, 2s));
    }
}

TEST_F(ServicesTest, PermissionsFollowTheServerAndTheAccessibilitySwitch)
{
    Permissions& permissions = desktop().platform().permissions;
    EXPECT_TRUE(permissions.offersKeyboardHook()) << "Xvfb offers XInput 2 and XTest";
    EXPECT_TRUE(permissions.hasAccessibility()) << "the headless desktop switches accessibility on";

    ASSERT_TRUE(x11::X11Permissions::setAccessibilityEnabled(false));
    EXPECT_FALSE(permissions.hasAccessibility());
    permissions.requestAccessibility();
    EXPECT_TRUE(permissions.hasAccessibility());
}

} // namespace
} // namespace quorvel::test
