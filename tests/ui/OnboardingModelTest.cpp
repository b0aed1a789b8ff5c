#include "ui/OnboardingModel.h"

#include "platform/fake/FakeDesktop.h"
#include "preferences/Preferences.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

class OnboardingModelTest : public testing::Test {
protected:
    fake::FakeDesktop desktop;

    QVariantMap row(const OnboardingModel& model, int index) const { return model.permissionRows().at(index).toMap(); }
};

TEST_F(OnboardingModelTest, ButtonsOfEachPage)
{
    struct Case {
        int step;
        bool back;
        const char* primary;
    };
    const Case cases[]
        = { { 0, false, "Continue" }, { 1, true, "Continue" }, { 2, true, "Continue" }, { 3, true, "Get Started" } };
    OnboardingModel model(desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    for (const Case& c : cases) {
        ASSERT_EQ(model.currentStep(), c.step);
        EXPECT_EQ(model.showsBackButton(), c.back) << c.step;
        EXPECT_EQ(model.primaryButtonTitle(), c.primary) << c.step;
        if (c.step < 3)
            model.activatePrimaryButton();
    }
    model.goBack();
    EXPECT_EQ(model.currentStep(), 2);
}

TEST_F(OnboardingModelTest, GetStartedStoresCompletionAndAsksToClose)
{
    OnboardingModel model(desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    QSignalSpy finished(&model, &OnboardingModel::finished);
    for (int i = 0; i < 3; ++i)
        model.activatePrimaryButton();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(Preferences(desktop.userDefaults()).hasCompletedOnboarding());

    model.activatePrimaryButton(); // "Get Started", as Return on the last page
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(Preferences(desktop.userDefaults()).hasCompletedOnboarding());
}

TEST_F(OnboardingModelTest, PermissionRowsFollowTheirState)
{
    struct Case {
        bool granted;
        int row;
        const char* icon;
        const char* tint;
    };
    const Case cases[] = {
        { true, 0, "checkmark.circle.fill", "green" },
        { false, 0, "xmark.circle.fill", "red" },
        { true, 1, "checkmark.circle.fill", "green" },
        { false, 1, "minus.circle.fill", "yellow" },
    };
    for (const Case& c : cases) {
        desktop.permissions().setOffersKeyboardHook(c.granted);
        desktop.permissions().setAccessibility(c.granted);
        OnboardingModel model(
            desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
        const QVariantMap shown = row(model, c.row);
        EXPECT_EQ(shown["granted"].toBool(), c.granted) << c.row;
        EXPECT_EQ(shown["icon"].toString(), c.icon) << c.row << c.granted;
        EXPECT_EQ(shown["tint"].toString(), c.tint) << c.row << c.granted;
    }
    desktop.permissions().setOffersKeyboardHook(true);
    desktop.permissions().setAccessibility(true);
    OnboardingModel model(desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    EXPECT_EQ(row(model, 0)["title"], "Keyboard Hook");
    EXPECT_EQ(row(model, 0)["detail"], "Sees keys through XInput 2 and types through XTest");
    EXPECT_FALSE(row(model, 0)["showsButton"].toBool()) << "nothing to grant on X11";
    EXPECT_EQ(row(model, 1)["title"], "Accessibility (AT-SPI)");
    EXPECT_TRUE(row(model, 1)["detail"].toString().startsWith("On: "));
}

TEST_F(OnboardingModelTest, PermissionsAreReadAgainEveryTwoSecondsWithoutMovingThePage)
{
    desktop.permissions().setAccessibility(false);
    OnboardingModel model(desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    model.goForward();
    QSignalSpy changed(&model, &OnboardingModel::permissionsChanged);

    desktop.permissions().setAccessibility(true); // granted in the system's dialog
    desktop.advance(1999ms);
    EXPECT_FALSE(model.hasAccessibility());
    desktop.advance(1ms);
    EXPECT_TRUE(model.hasAccessibility());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.currentStep(), 1);

    desktop.permissions().setOffersKeyboardHook(false);
    desktop.advance(2000ms);
    EXPECT_FALSE(model.hasInputMonitoring());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(OnboardingModelTest, RefreshStopsWithTheModel)
{
    auto model = std::make_unique<OnboardingModel>(
        desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 1);
    model.reset();
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 0);
    desktop.advance(10s);
}

TEST_F(OnboardingModelTest, AccessibilityIsExplainedAndTurnedOnOnlyByItsButton)
{
    desktop.permissions().setAccessibility(false);
    OnboardingModel model(desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0);
    EXPECT_TRUE(row(model, 1)["detail"].toString().startsWith("Off: "));
    EXPECT_EQ(row(model, 1)["button"], "Turn On");
    model.grant(0); // the keyboard hook's row has nothing to do
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0);

    desktop.permissions().setAccessibility(true);
    model.grant(1);
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 1);
    EXPECT_FALSE(row(model, 1)["showsButton"].toBool()) << "the row follows at once";
    model.grant(1);
    model.grant(7);
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 1);
}

TEST_F(OnboardingModelTest, LinesShowTheTriggerCharacterOfTheMoment)
{
    OnboardingModel model(desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    EXPECT_EQ(model.tryItLine(), "Type :smile: in any text field");
    EXPECT_TRUE(model.welcomeLine().startsWith("System-wide :shortcode: autocomplete for "));

    Preferences(desktop.userDefaults()).setTriggerCharacter(";");
    model.goForward();
    model.goForward();
    EXPECT_EQ(model.tryItLine(), "Type ;smile; in any text field");
    EXPECT_TRUE(model.welcomeLine().startsWith("System-wide ;shortcode; autocomplete for "));
}

QStringList titles(const OnboardingModel& model)
{
    QStringList list;
    for (const QVariant& row : model.permissionRows())
        list.append(row.toMap()["title"].toString());
    return list;
}

TEST_F(OnboardingModelTest, ThePermissionsPageFollowsTheSession)
{
    OnboardingModel x11(desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    EXPECT_EQ(x11.permissionsTitle(), "Set Up Typing");
    EXPECT_EQ(titles(x11), (QStringList { "Keyboard Hook", "Accessibility (AT-SPI)", "Input Method" }));
    EXPECT_TRUE(x11.limits().isEmpty());
    EXPECT_TRUE(x11.channelLine().endsWith("In use now: the keyboard hook."));

    desktop.inputSources().setSession(InputSources::Session::Wayland);
    OnboardingModel wayland(
        desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    EXPECT_EQ(wayland.permissionsTitle(), "Turn On the Input Method");
    EXPECT_EQ(wayland.permissionsLine(), "On Wayland Quorvel sees your typing only through its input method:");
    EXPECT_EQ(titles(wayland), (QStringList { "Input Method" }));
    EXPECT_EQ(wayland.limits().size(), 2);
    // The hook's rows are gone, so row 0 is the input method's and opens no permission page.
    wayland.grant(0);
    wayland.grant(1);
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0);
}

TEST_F(OnboardingModelTest, AddPutsQuorvelAmongTheInputSourcesAndTheRowFollowsAtOnce)
{
    desktop.permissions().setOffersKeyboardHook(false);
    desktop.inputSources().setState({ true, true, false, false, true });
    OnboardingModel model(desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    QSignalSpy changed(&model, &OnboardingModel::permissionsChanged);
    EXPECT_EQ(row(model, 2)["button"], "Add");
    EXPECT_TRUE(row(model, 2)["showsButton"].toBool());
    EXPECT_FALSE(row(model, 0)["showsButton"].toBool());

    model.grant(2);
    EXPECT_EQ(desktop.inputSources().additions(), 1);
    EXPECT_TRUE(desktop.inputSources().state().listed);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(row(model, 2)["showsButton"].toBool());
    EXPECT_EQ(row(model, 2)["detail"], "Quorvel is one of your input sources: switch to it to type shortcodes");
}

} // namespace
} // namespace quorvel
