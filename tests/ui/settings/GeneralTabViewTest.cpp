#include "SettingsViewTest.h"
#include "preferences/Preferences.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// The General tab of the settings window offscreen.

TEST_F(SettingsViewTest, GeneralTabShowsColonUntilAnotherCharacterIsChosen)
{
    open();
    screenshot("general");
    EXPECT_TRUE(named("triggerChoice:")->property("checked").toBool());
    EXPECT_TRUE(shows("Type :shortcode: to trigger autocomplete"));
    EXPECT_TRUE(
        shows(QStringLiteral("Version %1 (%2)").arg(UpdaterService::currentVersion(), UpdaterService::buildNumber())));

    click(named("triggerChoice/"));
    EXPECT_EQ(desktop.userDefaults().string(prefkeys::TriggerCharacter), u"/");
    EXPECT_TRUE(named("triggerChoice/")->property("checked").toBool());
    EXPECT_FALSE(named("triggerChoice:")->property("checked").toBool());
    EXPECT_TRUE(shows("Type /shortcode/ to trigger autocomplete"));
    EXPECT_TRUE(textOf(named("productCaption")).startsWith(u"System-wide /shortcode/ autocomplete for "));
}

TEST_F(SettingsViewTest, GeneralTabPicksTheDefaultSkinToneFromSixHands)
{
    open();
    EXPECT_TRUE(shows("Default skin tone"));
    EXPECT_TRUE(named("skinToneChoice0")->property("checked").toBool()) << "none until one is chosen";
    click(named("skinToneChoice2"));
    screenshot("skin-tone");
    EXPECT_EQ(desktop.userDefaults().string(prefkeys::DefaultSkinTone), u"medium-light");
    EXPECT_TRUE(named("skinToneChoice2")->property("checked").toBool());
    EXPECT_FALSE(named("skinToneChoice0")->property("checked").toBool());

    // From the keyboard: Tab onto the plain hand, Space chooses it.
    named("skinToneChoice0")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&m_window->view(), Qt::Key_Space);
    settle();
    EXPECT_FALSE(desktop.userDefaults().contains(prefkeys::DefaultSkinTone));
    EXPECT_TRUE(named("skinToneChoice0")->property("checked").toBool());
    EXPECT_FALSE(named("skinToneChoice2")->property("checked").toBool());
}

// Click the recorder, press the combination: it is stored and shown; a letter alone is
// refused with the reason, and Clear leaves no picker key.
TEST_F(SettingsViewTest, ThePickerKeyIsRecordedFromTheKeyboard)
{
    open();
    QQuickItem* recorder = named("pickerKeyRecorder");
    EXPECT_EQ(textOf(recorder), QStringLiteral("Super+."));
    click(recorder);
    EXPECT_EQ(textOf(recorder), QStringLiteral("Press a combination…"));
    QTest::keyClick(&m_window->view(), Qt::Key_A);
    settle();
    EXPECT_TRUE(textOf(named("pickerKeyCaption")).startsWith(u"A is needed for typing."))
        << textOf(named("pickerKeyCaption")).toStdString();
    QTest::keyClick(&m_window->view(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    settle();
    screenshot("picker-key");
    EXPECT_EQ(desktop.userDefaults().string(prefkeys::PickerShortcut), u"Ctrl+Alt+E");
    EXPECT_EQ(textOf(recorder), QStringLiteral("Ctrl+Alt+E"));

    click(recorder);
    QTest::keyClick(&m_window->view(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(m_window->isVisible()) << "Escape ends the recording, not the window";
    EXPECT_EQ(textOf(recorder), QStringLiteral("Ctrl+Alt+E"));

    click(named("clearPickerKey"));
    EXPECT_EQ(desktop.userDefaults().string(prefkeys::PickerShortcut), u"");
    EXPECT_EQ(textOf(recorder), QStringLiteral("None"));
    EXPECT_FALSE(named("clearPickerKey")->property("enabled").toBool());
}

TEST_F(SettingsViewTest, AFailedLaunchAtLoginLeavesTheSwitchOff)
{
    desktop.loginItem().setRegisterFailure(QStringLiteral("not approved"));
    open();
    QQuickItem* launch = named("launchAtLoginSwitch");
    EXPECT_FALSE(launch->property("checked").toBool());
    click(launch);
    EXPECT_EQ(desktop.loginItem().registerCalls(), 1);
    EXPECT_FALSE(launch->property("checked").toBool());
    EXPECT_EQ(log.lines(), QStringList { "[Settings] Failed to update launch at login: not approved" });

    desktop.loginItem().setRegisterFailure(std::nullopt);
    click(launch);
    EXPECT_TRUE(launch->property("checked").toBool());

    QQuickItem* icon = named("showMenuBarIconSwitch");
    EXPECT_TRUE(icon->property("checked").toBool());
    click(icon);
    EXPECT_EQ(desktop.userDefaults().boolean(prefkeys::ShowMenuBarIcon), false);
}

} // namespace
} // namespace quorvel
