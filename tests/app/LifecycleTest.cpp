#include "app/DesktopFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

const QString kLaunched = QStringLiteral("[Quorvel] App launched and ready");
const QString kStarted = QStringLiteral("[Quorvel] Keyboard monitor started successfully");
const QString kFailed
    = QStringLiteral("[Quorvel] Keyboard monitor failed to start — will retry when permission is granted");
const QString kRequesting = QStringLiteral("[KeyboardMonitor] No Accessibility permission — waiting for it");
const QString kAccessibilityOff
    = QStringLiteral("[Quorvel] The desktop's accessibility (AT-SPI) is off; it stays off until you turn it on");
const QString kTapRefused
    = QStringLiteral("[KeyboardMonitor] Failed to create event tap — check Accessibility permission");
const QString kTapStarted = QStringLiteral("[KeyboardMonitor] Event tap started");
const QString kTapStopped = QStringLiteral("[KeyboardMonitor] Event tap stopped");

class LifecycleTest : public testing::Test, protected test::DesktopFixture {
protected:
    test::LogCapture log;
};

TEST_F(LifecycleTest, FirstLaunchWithoutPermission)
{
    desktop.permissions().setAccessibility(false);
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(shell.calls,
        (QStringList { QStringLiteral("update service"), QStringLiteral("status item"), QStringLiteral("popup surface"),
            QStringLiteral("onboarding window") }));
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0) << "never switched on unasked";
    EXPECT_TRUE(shell.onboarding && shell.onboarding->isVisible());
    EXPECT_EQ(log.lines(), (QStringList { kAccessibilityOff, kLaunched }));

    // Started on the next turn of the event loop: keys are handled from the first moments on.
    desktop.advance(AppDelegate::FirstMonitorStartDelay);
    EXPECT_EQ(log.lines(), (QStringList { kAccessibilityOff, kLaunched, kRequesting, kFailed }));
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0) << "nor by the monitor";
    EXPECT_TRUE(delegate->hasPermissionRetryTimer());

    log.clear();
    desktop.advance(9s);
    EXPECT_TRUE(log.lines().isEmpty()) << "a tick without trust does nothing and prints nothing";
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0);

    desktop.permissions().setAccessibility(true);
    desktop.advance(3s);
    EXPECT_EQ(log.lines(), (QStringList { kTapStarted, kStarted }));
    EXPECT_FALSE(delegate->hasPermissionRetryTimer());
    EXPECT_TRUE(delegate->keyboardMonitor().isRunning());
    log.clear();
    desktop.advance(30s);
    EXPECT_TRUE(log.lines().isEmpty()) << "the retry timer has stopped";
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 1) << "only the monitor's health check is left";
}

TEST_F(LifecycleTest, LaunchWithPermission)
{
    desktop.userDefaults().setBoolean(prefkeys::HasCompletedOnboarding, true);
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0);
    EXPECT_EQ(delegate->onboardingWindow(), nullptr);
    EXPECT_FALSE(shell.calls.contains(QStringLiteral("onboarding window")));
    EXPECT_FALSE(delegate->keyboardMonitor().isRunning());
    desktop.advance(1s);
    EXPECT_TRUE(delegate->keyboardMonitor().isRunning());
    EXPECT_EQ(log.lines(), (QStringList { kLaunched, kTapStarted, kStarted }));
    EXPECT_FALSE(delegate->hasPermissionRetryTimer());
    ASSERT_NE(delegate->autocompletePanel(), nullptr);
}

TEST_F(LifecycleTest, TrustedButRefusedRetriesWithOneTimer)
{
    desktop.userDefaults().setBoolean(prefkeys::HasCompletedOnboarding, true);
    desktop.eventTap().setCreationAllowed(false);
    delegate->applicationDidFinishLaunching();
    desktop.advance(1s);
    log.clear();
    desktop.advance(6s);
    EXPECT_EQ(log.lines(), (QStringList { kTapRefused, kFailed, kTapRefused, kFailed })) << "two ticks";
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 1) << "no second timer";

    desktop.eventTap().setCreationAllowed(true);
    log.clear();
    desktop.advance(3s);
    EXPECT_EQ(log.lines(), (QStringList { kTapStarted, kStarted }));
}

TEST_F(LifecycleTest, QuittingStopsEverything)
{
    launch();
    desktop.typeText(QStringLiteral(":smi"));
    ASSERT_TRUE(popupShown());
    log.clear();
    delegate->applicationWillTerminate();
    EXPECT_EQ(log.lines(), QStringList { kTapStopped });
    EXPECT_EQ(desktop.workspace().activationObserverCount(), 0);
    EXPECT_FALSE(desktop.eventTap().exists());

    // An application switch after that has no effect.
    addField(desktop.addApplication(QStringLiteral("org.example.Notes")));
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(delegate->triggerDetector().state.isAccumulating());
}

TEST_F(LifecycleTest, QuittingDuringTheFirstSecondLeavesTheMonitorStopped)
{
    desktop.permissions().setAccessibility(false);
    delegate->applicationDidFinishLaunching();
    delegate->applicationWillTerminate();
    desktop.permissions().setAccessibility(true);
    desktop.advance(10s);
    EXPECT_FALSE(delegate->keyboardMonitor().isRunning());
    EXPECT_EQ(desktop.eventTap().createAttempts(), 0);
}

TEST_F(LifecycleTest, QuittingWhileWaitingForPermissionStopsTheRetries)
{
    desktop.permissions().setAccessibility(false);
    delegate->applicationDidFinishLaunching();
    desktop.advance(1s);
    delegate->applicationWillTerminate();
    desktop.permissions().setAccessibility(true);
    desktop.advance(10s);
    EXPECT_FALSE(delegate->keyboardMonitor().isRunning());
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 0);
}

TEST_F(LifecycleTest, FinishingTheWalkthroughOpensTheSettingsOnlyWithoutATray)
{
    for (const bool tray : { true, false }) {
        test::RecordingShell thisShell;
        thisShell.tray = tray;
        AppDelegate thisDelegate(desktop.platform(), thisShell, home.dataFolder(), resources.path());
        thisDelegate.applicationDidFinishLaunching();
        ASSERT_TRUE(thisShell.finishOnboarding);
        EXPECT_FALSE(thisShell.calls.contains(QStringLiteral("settings window")));
        thisShell.finishOnboarding();
        EXPECT_EQ(thisShell.calls.contains(QStringLiteral("settings window")), !tray) << tray;
    }
}

// The tray keeps the one window (its own tests); another launch asks it once launch has made it.
TEST_F(LifecycleTest, AnotherLaunchShowsTheSettingsOnceLaunched)
{
    delegate->showSettings();
    EXPECT_FALSE(shell.calls.contains(QStringLiteral("settings window"))) << "no tray yet";
    launch();
    delegate->showSettings();
    EXPECT_EQ(shell.calls.count(QStringLiteral("settings window")), 1);
}

TEST_F(LifecycleTest, NothingRunsForADelegateThatIsGone)
{
    desktop.permissions().setAccessibility(false);
    delegate->applicationDidFinishLaunching();
    delegate.reset();
    desktop.permissions().setAccessibility(true);
    desktop.advance(10s);
    EXPECT_EQ(desktop.eventTap().createAttempts(), 0);
    EXPECT_EQ(desktop.workspace().activationObserverCount(), 0) << "the observer went with it";
}

// The folder chosen in the settings (a synced one) is where the next start reads the
// snippets; the usage counts stay in the data folder.
TEST_F(LifecycleTest, TheSnippetsComeFromTheFolderTheUserChose)
{
    QTemporaryDir synced;
    const QString folder = synced.filePath(QStringLiteral("Quorvel"));
    ASSERT_TRUE(delegate->snippetStore().moveUserSnippets(folder));
    Preferences(desktop.userDefaults()).setSnippetsFolder(folder);
    delegate.reset();
    delegate = std::make_unique<AppDelegate>(desktop.platform(), shell, home.dataFolder(), resources.path());
    delegate->snippetStore().waitForUserSnippets();
    EXPECT_EQ(delegate->snippetStore().userSnippetsFolder(), folder);
    EXPECT_EQ(delegate->snippetStore().userSnippets().size(), 2) << "sig and clip, copied there";
}

} // namespace
} // namespace quorvel
