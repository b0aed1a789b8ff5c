#include "app/QtAppShell.h"

#include "data/SnippetStore.h"
#include "platform/fake/FakeDesktop.h"
#include "popup/AutocompleteViewModel.h"
#include "popup/PopupWindow.h"
#include "preferences/ExpansionSwitch.h"
#include "support/TempHome.h"
#include "ui/OnboardingWindow.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/SettingsWindow.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

class QtAppShellTest : public testing::Test {
protected:
    fake::FakeDesktop desktop;
    QtAppShell shell { desktop.platform() };
};

TEST_F(QtAppShellTest, PopupSurfaceIsTheHiddenPopupWindow)
{
    AutocompleteViewModel model;
    const std::unique_ptr<PopupSurface> surface = shell.createPopupSurface(model);
    auto* window = dynamic_cast<PopupWindow*>(surface.get());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_NE(window->view().rootObject(), nullptr) << "the list view loaded";
}

TEST_F(QtAppShellTest, OnboardingOpensInFront)
{
    const std::unique_ptr<AppWindow> window = shell.openOnboardingWindow({});
    auto* onboarding = dynamic_cast<OnboardingWindow*>(window.get());
    ASSERT_NE(onboarding, nullptr);
    EXPECT_TRUE(onboarding->isVisible());
    EXPECT_EQ(onboarding->view().title(), "Welcome to Quorvel");
}

TEST_F(QtAppShellTest, SettingsWindowOpensOnlyWhenTheMenuShowsIt)
{
    test::TempHome home; // a settings window without a store reads the data folder
    const std::unique_ptr<AppWindow> window = shell.createSettingsWindow(nullptr);
    auto* settings = dynamic_cast<SettingsWindow*>(window.get());
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->isVisible());
    settings->showAndActivate();
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->view().title(), "Quorvel Settings");
    EXPECT_EQ(settings->view().size(), QSize(640, 480));
}

TEST_F(QtAppShellTest, TrayFlipsTheApplicationsSwitchAndOpensTheSettingsOverItsStore)
{
    test::TempHome home;
    ExpansionSwitch expansion;
    SnippetStore store(desktop.clock(), home.dataFolder(), QString());
    const std::unique_ptr<Tray> tray = shell.createTray(expansion, store);
    auto* manager = dynamic_cast<MenuBarManager*>(tray.get());
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->statusItem(), nullptr);

    manager->perform(MenuItem::Action::ToggleEnabled);
    EXPECT_FALSE(expansion.isEnabled());
    EXPECT_EQ(manager->buildMenu().front().title, "Enable Quorvel");

    tray->openSettings();
    auto* settings = dynamic_cast<SettingsWindow*>(manager->settingsWindow());
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(&settings->settings().snippetStore(), &store);
}

TEST_F(QtAppShellTest, MenuQuitLeavesTheEventLoopAfterTheActionReturns)
{
    bool quitting = false;
    QObject context;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &context, [&] { quitting = true; });
    QTimer::singleShot(0, &context, [&] {
        shell.terminate();
        EXPECT_FALSE(quitting) << "not while the action runs";
    });
    QTimer safetyNet; // in case quitting never comes
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safetyNet.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(quitting);
}

} // namespace
} // namespace quorvel
