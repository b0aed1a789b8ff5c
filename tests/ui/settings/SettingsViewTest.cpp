#include "SettingsViewTest.h"

#include "ui/settings/SnippetsSettingsTab.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// The settings window and its tab bar offscreen: how it opens, the keys, the focus marks and a dark palette.

TEST_F(SettingsViewTest, TheWindowOpensOnTheGeneralTabWithAllSixTabsInOrder)
{
    SettingsWindow& window = open();
    EXPECT_EQ(window.view().title(), u"Quorvel Settings");
    EXPECT_EQ(window.view().size(), QSize(640, 480));
    EXPECT_EQ(window.view().minimumSize(), QSize(580, 400));
    EXPECT_TRUE(window.view().flags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window.view().flags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(settings().currentIndex(), 0);
    QStringList labels;
    for (int i = 0; i < SettingsView::TabCount; ++i)
        labels << test::itemNamed(scene(), QStringLiteral("tab%1").arg(i))->property("label").toString();
    EXPECT_EQ(
        labels, (QStringList { "General", "Snippets", "Stats", "Blocked Apps", "Paste Mode Apps", "Permissions" }));
    for (const char* section : { "Startup", "Trigger Character", "Appearance", "Updates" })
        EXPECT_TRUE(shows(QString::fromUtf8(section))) << section;

    click(named("tab5"));
    EXPECT_EQ(settings().currentIndex(), 5);
    EXPECT_TRUE(shows("Keyboard Hook"));
    EXPECT_FALSE(shows("Startup"));
}

TEST_F(SettingsViewTest, KeysSwitchTabsRoundTheEndsAndEscapeClosesTheWindow)
{
    open();
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int tab;
    };
    const Step steps[] = {
        { Qt::Key_Tab, Qt::ControlModifier, 1 },
        { Qt::Key_PageDown, Qt::ControlModifier, 2 },
        { Qt::Key_PageUp, Qt::ControlModifier, 1 },
        { Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0 },
        { Qt::Key_PageUp, Qt::ControlModifier, 5 },
        { Qt::Key_PageDown, Qt::ControlModifier, 0 },
    };
    for (const Step& step : steps) {
        QTest::keyClick(&m_window->view(), Qt::Key(step.key), step.modifiers);
        EXPECT_EQ(settings().currentIndex(), step.tab) << step.key;
    }

    // While the editor is open Escape closes the editor, not the window.
    settings().setCurrentIndex(SettingsView::Snippets);
    click(named("addButton"));
    QTest::keyClick(&m_window->view(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(settings().snippets()->sheetIdentity().isEmpty());
    EXPECT_TRUE(m_window->isVisible());
    QTest::keyClick(&m_window->view(), Qt::Key_Escape);
    EXPECT_FALSE(m_window->isVisible());

    open();
    QTest::keyClick(&m_window->view(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(m_window->isVisible()) << "Ctrl+W";
}

// Tab walks every control of a page, each marked while it has focus.
TEST_F(SettingsViewTest, TabReachesEveryControlAndMarksIt)
{
    open();
    QStringList reached;
    for (int press = 0; press < 20; ++press) {
        QTest::keyClick(&m_window->view(), Qt::Key_Tab);
        settle();
        QQuickItem* focused = m_window->view().activeFocusItem();
        ASSERT_NE(focused, nullptr);
        reached << focused->objectName();
        if (press < 10)
            screenshot(QStringLiteral("focus-%1").arg(press));
    }
    for (const char* name : { "tab0", "tab5", "launchAtLoginSwitch", "triggerChoice:", "showMenuBarIconSwitch",
             "skinToneChoice5", "checkForUpdatesButton" })
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name << ": " << reached.join(' ').toStdString();
}

// A dark palette (qt6ct, a dark desktop theme) reaches every control, not only the labels.
TEST_F(SettingsViewTest, EveryTabFollowsADarkPalette)
{
    const QPalette light = QGuiApplication::palette();
    QPalette dark(QColor(60, 60, 60), QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    QGuiApplication::setPalette(dark);
    store->addSnippet(test::userSnippet(QStringLiteral("shrug")));
    desktop.addApplication(QStringLiteral("org.example.Editor"), QStringLiteral("Editor"));
    open();
    const char* const names[] = { "general", "snippets", "stats", "blocked-apps", "paste-mode-apps", "permissions" };
    for (int tab = 0; tab < SettingsView::TabCount; ++tab) {
        settings().setCurrentIndex(tab);
        settle();
        screenshot(QStringLiteral("dark-") + QString::fromLatin1(names[tab]));
    }
    struct Control {
        int tab;
        const char* name;
    };
    for (const Control& control : { Control { SettingsView::General, "checkForUpdatesButton" },
             Control { SettingsView::Snippets, "importButton" }, Control { SettingsView::Snippets, "editButton" },
             Control { SettingsView::BlockedApps, "runningAppButton" },
             Control { SettingsView::BlockedApps, "manualField" } }) {
        settings().setCurrentIndex(control.tab);
        QQuickItem* item = named(QString::fromLatin1(control.name));
        ASSERT_NE(item, nullptr) << control.name;
        EXPECT_LT(backgroundOf(item).lightnessF(), 0.4) << control.name;
    }
    settings().setCurrentIndex(SettingsView::Snippets);
    click(named("addButton"));
    screenshot("dark-snippet-editor");
    EXPECT_LT(backgroundOf(named("nameField")).lightnessF(), 0.4);
    QGuiApplication::setPalette(light);
}

} // namespace
} // namespace quorvel
