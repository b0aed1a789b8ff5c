#include "platform/Platform.h"
#include "platform/fake/FakeDesktop.h"
#include "preferences/Preferences.h"
#include "ui/OnboardingWindow.h"
#include "ui/QuickItems.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::visibleTextItem;
using test::visibleTexts;

class OnboardingViewTest : public testing::Test {
protected:
    fake::FakeDesktop desktop;

    std::unique_ptr<OnboardingWindow> open()
    {
        auto window = std::make_unique<OnboardingWindow>(desktop.platform());
        window->showCentred();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window->view()));
        return window;
    }
    static QQuickItem* root(OnboardingWindow& window) { return window.view().rootObject(); }
    // The page fades in after each change of step.
    static void waitForPage(OnboardingWindow& window)
    {
        QQuickItem* page = test::itemNamed(root(window), "page");
        ASSERT_TRUE(test::waitUntil([&] {
            auto* content = page->property("item").value<QQuickItem*>();
            return content && content->opacity() >= 1.0;
        }));
    }
    static bool shows(OnboardingWindow& window, const QString& text)
    {
        return visibleTextItem(root(window), text) != nullptr;
    }
    static bool buttonShown(OnboardingWindow& window, const char* name)
    {
        return !test::itemsNamed(root(window), name).isEmpty();
    }
    static QString primaryTitle(OnboardingWindow& window)
    {
        return test::itemNamed(root(window), "primaryButton")->property("text").toString();
    }
    static void click(QQuickItem* item) { QMetaObject::invokeMethod(item, "clicked"); }
};

TEST_F(OnboardingViewTest, WindowIsTheFixedSizeWelcomeWindow)
{
    auto window = open();
    EXPECT_EQ(window->view().title(), "Welcome to Quorvel");
    EXPECT_EQ(window->view().size(), QSize(520, 480));
    EXPECT_EQ(window->view().minimumSize(), window->view().maximumSize());
    const Qt::WindowFlags flags = window->view().flags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(OnboardingViewTest, EachPageShowsItsContentAndButtons)
{
    auto window = open();
    const QString page0[] = { "Welcome to Quorvel", window->model().welcomeLine(),
        "Type shortcodes anywhere to instantly insert emoji, kaomoji, and custom snippets." };
    const QString page1[] = { "Set Up Typing", window->model().permissionsLine(), "Keyboard Hook",
        "Sees keys through XInput 2 and types through XTest", "Accessibility (AT-SPI)", "Input Method",
        "Install IBus to use Quorvel as an input method",
        "Either the input method or the keyboard hook works. In use now: the keyboard hook." };
    const QString page2[] = { "Try It Out", "Type :smile: in any text field", "Type the trigger character to start",
        "Type a shortcode like \"smile\" or \"wave\"", "Press Enter or type the trigger again to confirm" };
    const QString page3[] = { "You're All Set!", window->model().doneLine() };
    const std::vector<std::vector<QString>> pages {
        { std::begin(page0), std::end(page0) },
        { std::begin(page1), std::end(page1) },
        { std::begin(page2), std::end(page2) },
        { std::begin(page3), std::end(page3) },
    };
    for (std::size_t step = 0; step < pages.size(); ++step) {
        waitForPage(*window);
        test::grab(window->view(), QStringLiteral("onboarding-page-%1").arg(step));
        for (const QString& text : pages[step])
            EXPECT_TRUE(shows(*window, text)) << "page " << step << ": " << text.toStdString()
                                              << "\nshown: " << visibleTexts(root(*window)).join(" | ").toStdString();
        EXPECT_EQ(buttonShown(*window, "backButton"), step > 0) << step;
        EXPECT_EQ(primaryTitle(*window), step == 3 ? "Get Started" : "Continue") << step;
        // Only the page of the current step is there.
        if (step > 0) {
            EXPECT_FALSE(shows(*window, pages[step - 1].front())) << step;
        }
        if (step < 3)
            click(test::itemNamed(root(*window), "primaryButton"));
    }
}

TEST_F(OnboardingViewTest, PermissionRowsShowTheirButtonsOnlyWhileSomethingIsToDo)
{
    desktop.permissions().setOffersKeyboardHook(false);
    desktop.permissions().setAccessibility(false);
    auto window = open();
    window->model().goForward();
    waitForPage(*window);
    test::grab(window->view(), "onboarding-permissions-missing");
    ASSERT_EQ(test::itemsNamed(root(*window), "grantButton").size(), 1) << "only accessibility can be turned on";
    EXPECT_EQ(test::itemsNamed(root(*window), "grantButton").front()->property("text"), "Turn On");
    const QList<QQuickItem*> icons = test::itemsNamed(root(*window), "permissionIcon");
    ASSERT_EQ(icons.size(), 3);
    EXPECT_TRUE(icons[0]->property("source").toString().contains("xmark.circle.fill"));
    EXPECT_TRUE(icons[1]->property("source").toString().contains("minus.circle.fill"));
    EXPECT_TRUE(icons[2]->property("source").toString().contains("minus.circle.fill")); // the input method

    click(test::itemsNamed(root(*window), "grantButton").front());
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 1);

    desktop.permissions().setOffersKeyboardHook(true);
    desktop.permissions().setAccessibility(true);
    desktop.advance(std::chrono::milliseconds(2000));
    test::grab(window->view(), "onboarding-permissions-granted");
    EXPECT_TRUE(test::itemsNamed(root(*window), "grantButton").isEmpty());
    for (QQuickItem* icon : test::itemsNamed(root(*window), "permissionIcon").mid(0, 2))
        EXPECT_TRUE(icon->property("source").toString().contains("checkmark.circle.fill"));
}

TEST_F(OnboardingViewTest, OnWaylandThePageOffersToAddTheInputSourceAndSaysWhatCannotWork)
{
    desktop.inputSources().setSession(InputSources::Session::Wayland);
    desktop.inputSources().setState({ true, true, false, false, true });
    auto window = open();
    window->model().goForward();
    waitForPage(*window);
    test::grab(window->view(), "onboarding-permissions-wayland");
    for (const char* text : { "Turn On the Input Method",
             "On Wayland Quorvel sees your typing only through its input method:", "Input Method",
             "Add Quorvel as an input source",
             "Nothing sees your typing yet: Quorvel works once it is the input source in use.",
             "The keyboard hook is not available on Wayland: Quorvel sees typing only through its input method.",
             "Blocked Apps and Paste Mode Apps cannot apply on Wayland, because the application in front cannot be "
             "known." })
        EXPECT_TRUE(shows(*window, text))
            << text << "\nshown: " << visibleTexts(root(*window)).join(" | ").toStdString();
    EXPECT_FALSE(shows(*window, "Keyboard Hook"));
    EXPECT_FALSE(shows(*window, "Accessibility"));

    const QList<QQuickItem*> buttons = test::itemsNamed(root(*window), "grantButton");
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->property("text").toString(), "Add");
    click(buttons[0]);
    EXPECT_TRUE(desktop.inputSources().state().listed);
    window->view().grabWindow();
    EXPECT_TRUE(test::itemsNamed(root(*window), "grantButton").isEmpty());
    EXPECT_TRUE(shows(*window, "Quorvel is one of your input sources: switch to it to type shortcodes"));

    desktop.inputSources().setState({ true, true, true, true, true }); // switched to it
    desktop.advance(std::chrono::milliseconds(2000));
    test::grab(window->view(), "onboarding-permissions-wayland-active");
    EXPECT_TRUE(shows(*window, "In use now: the input method."));
    EXPECT_TRUE(test::itemNamed(root(*window), "permissionIcon")
                    ->property("source")
                    .toString()
                    .contains("checkmark.circle.fill"));
}

TEST_F(OnboardingViewTest, ReturnContinuesAndGetStartedClosesTheWindow)
{
    auto window = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window->view()));
    QTest::keyClick(&window->view(), Qt::Key_Return);
    EXPECT_EQ(window->model().currentStep(), 1);
    window->model().goForward();
    window->model().goForward();
    QTest::keyClick(&window->view(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(Preferences(desktop.userDefaults()).hasCompletedOnboarding());
}

// A dark palette reaches the walkthrough's buttons too.
TEST_F(OnboardingViewTest, FollowsADarkPalette)
{
    const QPalette light = QGuiApplication::palette();
    QPalette dark(QColor(60, 60, 60), QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    QGuiApplication::setPalette(dark);
    desktop.permissions().setAccessibility(false);
    auto window = open();
    window->model().goForward();
    waitForPage(*window);
    const QImage image = test::grab(window->view(), "onboarding-dark-permissions");
    QQuickItem* back = test::itemNamed(root(*window), "backButton");
    const QPointF inside = back->mapToScene(QPointF(back->width() - 5, back->height() / 2));
    EXPECT_LT(image.pixelColor((inside * window->view().devicePixelRatio()).toPoint()).lightnessF(), 0.4);
    EXPECT_LT(image.pixelColor(5, 5).lightnessF(), 0.4) << "the window itself";
    QGuiApplication::setPalette(light);
}

} // namespace
} // namespace quorvel
