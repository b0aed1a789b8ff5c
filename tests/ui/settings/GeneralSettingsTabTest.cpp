#include "ui/settings/GeneralSettingsTab.h"

#include "SettingsFixture.h"
#include "preferences/Preferences.h"
#include "ui/settings/TriggerCharacterSetting.h"
#include "updates/RecordingUpdateDialogs.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using Status = LoginItem::Status;

class GeneralSettingsTabTest : public testing::Test, protected test::SettingsFixture {
protected:
    std::unique_ptr<GeneralSettingsTab> makeTab()
    {
        return std::make_unique<GeneralSettingsTab>(desktop.userDefaults(), desktop.loginItem(), trigger, updates);
    }
    TriggerCharacterSetting trigger { desktop.userDefaults() };
};

TEST_F(GeneralSettingsTabTest, LaunchAtLoginShowsOnlyAnEnabledItemAsOn)
{
    const std::pair<Status, bool> cases[] = {
        { Status::Enabled, true },
        { Status::NotRegistered, false },
    };
    for (const auto& [status, on] : cases) {
        desktop.loginItem().setStatus(status);
        EXPECT_EQ(makeTab()->launchAtLogin(), on) << static_cast<int>(status);
    }
}

TEST_F(GeneralSettingsTabTest, SwitchingLaunchAtLoginRegistersAndUnregisters)
{
    auto tab = makeTab();
    tab->setLaunchAtLogin(true);
    EXPECT_EQ(desktop.loginItem().registerCalls(), 1);
    EXPECT_TRUE(tab->launchAtLogin());
    EXPECT_EQ(desktop.loginItem().status(), Status::Enabled);
    tab->setLaunchAtLogin(false);
    EXPECT_EQ(desktop.loginItem().unregisterCalls(), 1);
    EXPECT_FALSE(tab->launchAtLogin());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(GeneralSettingsTabTest, AFailedChangeIsLoggedAndTheSwitchShowsTheRealState)
{
    desktop.loginItem().setRegisterFailure(QStringLiteral("Operation not permitted"));
    auto tab = makeTab();
    int notices = 0;
    QObject::connect(tab.get(), &GeneralSettingsTab::launchAtLoginChanged, [&] { ++notices; });
    tab->setLaunchAtLogin(true);
    EXPECT_FALSE(tab->launchAtLogin());
    EXPECT_GE(notices, 1);
    EXPECT_EQ(log.lines(), QStringList { "[Settings] Failed to update launch at login: Operation not permitted" });

    // Failing to switch off an enabled item leaves it on.
    desktop.loginItem().setStatus(Status::Enabled);
    desktop.loginItem().setUnregisterFailure(QStringLiteral("busy"));
    auto enabled = makeTab();
    enabled->setLaunchAtLogin(false);
    EXPECT_TRUE(enabled->launchAtLogin());
}

TEST_F(GeneralSettingsTabTest, TriggerCharacterDefaultsToColonAndCaptionsFollowIt)
{
    auto tab = makeTab();
    EXPECT_EQ(tab->triggerChoices(), (QStringList { ":", ";", "/" }));
    EXPECT_EQ(tab->triggerCharacter(), u":");
    EXPECT_EQ(tab->triggerCaption(), u"Type :shortcode: to trigger autocomplete");
    EXPECT_TRUE(tab->productCaption().startsWith(u"System-wide :shortcode: autocomplete for "));

    int notices = 0;
    QObject::connect(tab.get(), &GeneralSettingsTab::triggerCharacterChanged, [&] { ++notices; });
    tab->setTriggerCharacter(QStringLiteral("/"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(desktop.userDefaults().string(prefkeys::TriggerCharacter), u"/");
    EXPECT_EQ(Preferences(desktop.userDefaults()).currentTriggerCharacter(), u"/");
    EXPECT_EQ(tab->triggerCaption(), u"Type /shortcode/ to trigger autocomplete");
    EXPECT_TRUE(tab->productCaption().startsWith(u"System-wide /shortcode/ autocomplete"));
}

TEST_F(GeneralSettingsTabTest, OnlyTheThreeChoicesCanBeStored)
{
    auto tab = makeTab();
    for (const QString& other : { QStringLiteral("#"), QStringLiteral("::"), QString() })
        tab->setTriggerCharacter(other);
    EXPECT_FALSE(desktop.userDefaults().contains(prefkeys::TriggerCharacter));
}

TEST_F(GeneralSettingsTabTest, MenuBarIconPreferenceIsWrittenAtOnce)
{
    auto tab = makeTab();
    EXPECT_TRUE(tab->showMenuBarIcon());
    tab->setShowMenuBarIcon(false);
    EXPECT_EQ(desktop.userDefaults().boolean(prefkeys::ShowMenuBarIcon), false);
    EXPECT_FALSE(makeTab()->showMenuBarIcon());
}

TEST_F(GeneralSettingsTabTest, TheDefaultSkinToneIsNoneUntilOneOfTheFiveIsChosen)
{
    auto tab = makeTab();
    QStringList glyphs;
    QStringList names;
    for (const QVariant& choice : tab->skinToneChoices()) {
        glyphs << choice.toMap().value(QStringLiteral("glyph")).toString();
        names << choice.toMap().value(QStringLiteral("name")).toString();
    }
    EXPECT_EQ(glyphs, (QStringList { "👋", "👋🏻", "👋🏼", "👋🏽", "👋🏾", "👋🏿" }));
    EXPECT_EQ(names, (QStringList { "None", "Light", "Medium-light", "Medium", "Medium-dark", "Dark" }));
    EXPECT_EQ(tab->defaultSkinTone(), 0);

    int notices = 0;
    QObject::connect(tab.get(), &GeneralSettingsTab::defaultSkinToneChanged, [&] { ++notices; });
    tab->setDefaultSkinTone(4);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Preferences(desktop.userDefaults()).defaultSkinTone(), SkinTone::MediumDark);
    for (const int outside : { -1, 6 })
        tab->setDefaultSkinTone(outside);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(makeTab()->defaultSkinTone(), 4);
    tab->setDefaultSkinTone(0);
    EXPECT_FALSE(desktop.userDefaults().contains(prefkeys::DefaultSkinTone));
}

TEST_F(GeneralSettingsTabTest, VersionLineAndUpdateButton)
{
    auto tab = makeTab();
    EXPECT_EQ(tab->versionLine(),
        QStringLiteral("Version %1 (%2)").arg(UpdaterService::currentVersion(), UpdaterService::buildNumber()));

    // Without an updater the button does nothing.
    tab->checkForUpdates();
    EXPECT_FALSE(updates.isCheckingForUpdates());

    test::RecordingUpdateDialogs::State dialogs;
    updates.setUp(desktop.userDefaults(), desktop.scheduler(), desktop.workspace(),
        std::make_unique<test::RecordingUpdateDialogs>(dialogs), {});
    tab->checkForUpdates();
    EXPECT_TRUE(updates.isCheckingForUpdates());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, UpdateDialog::Kind::Checking);
}

} // namespace
} // namespace quorvel
