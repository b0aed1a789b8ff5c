#include "ui/settings/AppListSettingsTab.h"

#include "SettingsFixture.h"
#include "preferences/Preferences.h"

#include <QLocale>

#include <algorithm>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

QStringList sorted(const QSet<QString>& set)
{
    QStringList list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

struct Configured {
    const AppListConfiguration* configuration;
    QString key;
    const QSet<QString>* defaults;
};

// Both tabs are one editor configured twice: every rule is checked for each.
class AppListSettingsTabTest : public testing::TestWithParam<Configured>, protected test::SettingsFixture {
protected:
    std::unique_ptr<AppListSettingsTab> makeTab()
    {
        return std::make_unique<AppListSettingsTab>(
            desktop.userDefaults(), desktop.workspace(), &desktop.inputSources(), *GetParam().configuration);
    }
    std::optional<QStringList> stored() { return desktop.userDefaults().stringList(GetParam().key); }
    QStringList defaults() const { return sorted(*GetParam().defaults); }
};

TEST_P(AppListSettingsTabTest, WithNothingStoredListsTheDefaultsSorted)
{
    auto tab = makeTab();
    EXPECT_EQ(tab->bundleIDs(), defaults());
    EXPECT_FALSE(stored());
}

TEST_P(AppListSettingsTabTest, StoredEntriesJoinTheDefaultsOnceInPlainTextOrder)
{
    const QString someDefault = defaults().first();
    desktop.userDefaults().setStringList(GetParam().key, { "org.b", "Org.A", someDefault, "org.b", "org.a" });
    const QStringList list = makeTab()->bundleIDs();
    EXPECT_EQ(list.count(someDefault), 1);
    EXPECT_EQ(list.count("org.b"), 1);
    // Upper case sorts before lower case.
    EXPECT_LT(list.indexOf("Org.A"), list.indexOf("org.a"));
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    EXPECT_EQ(list.size(), defaults().size() + 3);
}

TEST_P(AppListSettingsTabTest, AStoredValueOfAnotherTypeCountsAsEmpty)
{
    desktop.userDefaults().setRawValue(GetParam().key, QJsonValue(QStringLiteral("org.example")));
    EXPECT_EQ(makeTab()->bundleIDs(), defaults());
}

TEST_P(AppListSettingsTabTest, RemovingADefaultStoresTheRestAndItComesBackNextTime)
{
    auto tab = makeTab();
    const QString removed = defaults().first();
    tab->removeBundleID(removed);
    EXPECT_FALSE(tab->bundleIDs().contains(removed));
    ASSERT_TRUE(stored());
    EXPECT_FALSE(stored()->contains(removed));
    EXPECT_EQ(*stored(), tab->bundleIDs());
    // A window built afterwards merges the defaults in again.
    EXPECT_TRUE(makeTab()->bundleIDs().contains(removed));
}

TEST_P(AppListSettingsTabTest, ManualEntryIsTrimmedAddedOnceAndTheFieldEmptied)
{
    auto tab = makeTab();
    tab->setManualBundleID(QStringLiteral("  com.example.app  "));
    EXPECT_TRUE(tab->canAddManualBundleID());
    tab->addManualBundleID();
    EXPECT_TRUE(stored() && stored()->contains("com.example.app"));
    EXPECT_TRUE(tab->manualBundleID().isEmpty());
    EXPECT_TRUE(std::is_sorted(tab->bundleIDs().begin(), tab->bundleIDs().end()));

    const int writes = desktop.userDefaults().writeCount();
    tab->setManualBundleID(QStringLiteral("com.example.app\t"));
    tab->addManualBundleID();
    EXPECT_EQ(desktop.userDefaults().writeCount(), writes); // already listed: not stored again
    EXPECT_TRUE(tab->manualBundleID().isEmpty()); // but the field is emptied
    EXPECT_EQ(tab->bundleIDs().count("com.example.app"), 1);
}

TEST_P(AppListSettingsTabTest, BlankManualEntryCannotBeAdded)
{
    auto tab = makeTab();
    for (const QString& blank : { QString(), QStringLiteral("   "), QStringLiteral(" \t ") }) {
        tab->setManualBundleID(blank);
        EXPECT_FALSE(tab->canAddManualBundleID()) << blank.toStdString();
        tab->addManualBundleID();
        EXPECT_EQ(tab->manualBundleID(), blank);
    }
    EXPECT_FALSE(stored());
}

TEST_P(AppListSettingsTabTest, RunningAppsAreOrdinaryAppsWithAnIdentifierSortedByName)
{
    QLocale::setDefault(QLocale(QLocale::English));
    desktop.addApplication(QStringLiteral("org.example.zed"), QStringLiteral("zed"));
    desktop.addApplication(QStringLiteral("org.example.alpha"), QStringLiteral("Alpha"));
    desktop.addApplication(std::nullopt, QStringLiteral("No identifier"));
    desktop.addApplication(
        RunningApplication { QStringLiteral("org.example.agent"), QStringLiteral("Agent"), {}, 0, false });
    desktop.addApplication(RunningApplication {
        QStringLiteral("org.example.unnamed"), std::nullopt, QStringLiteral("unnamed-icon"), 0, true });
    desktop.addApplication(QStringLiteral("org.example.alpha"), QStringLiteral("Alpha")); // a second instance
    desktop.addApplication(QStringLiteral("org.example.beta"), QStringLiteral("beta"));

    auto tab = makeTab();
    EXPECT_TRUE(tab->runningApps().empty()); // filled when the tab appears
    tab->refreshRunningApps();
    QStringList names;
    for (const RunningAppInfo& app : tab->runningApps())
        names << app.name;
    // Case-insensitive; the unnamed application goes by its identifier; duplicates stay.
    EXPECT_EQ(names, (QStringList { "Alpha", "Alpha", "beta", "org.example.unnamed", "zed" }));
    EXPECT_EQ(tab->runningApps()[3].icon, u"unnamed-icon");
}

TEST_P(AppListSettingsTabTest, ClickingARunningAppAddsItOnce)
{
    desktop.addApplication(QStringLiteral("org.example.editor"), QStringLiteral("Editor"));
    auto tab = makeTab();
    tab->refreshRunningApps();
    tab->addBundleID(tab->runningApps().front().bundleID);
    EXPECT_TRUE(tab->bundleIDs().contains("org.example.editor"));
    const int writes = desktop.userDefaults().writeCount();
    tab->addBundleID(QStringLiteral("org.example.editor"));
    EXPECT_EQ(desktop.userDefaults().writeCount(), writes);
    EXPECT_EQ(tab->bundleIDs().count("org.example.editor"), 1);
}

TEST_P(AppListSettingsTabTest, RowsShowInstalledAppsByNameAndOthersByIdentifier)
{
    desktop.workspace().addInstalledApplication(
        { QStringLiteral("org.example.editor"), QStringLiteral("Editor"), QStringLiteral("accessories-text-editor"),
            QStringLiteral("/usr/share/applications/org.example.editor.desktop") });
    auto tab = makeTab();
    tab->addBundleID(QStringLiteral("org.example.editor"));
    tab->addBundleID(QStringLiteral("org.example.missing"));
    QVariantMap installed;
    QVariantMap missing;
    for (const QVariant& row : tab->entries()) {
        const QVariantMap map = row.toMap();
        if (map["bundleID"] == "org.example.editor")
            installed = map;
        if (map["bundleID"] == "org.example.missing")
            missing = map;
    }
    EXPECT_TRUE(installed["installed"].toBool());
    EXPECT_EQ(installed["displayName"], "Editor");
    EXPECT_TRUE(installed["icon"].toString().startsWith("image://appicons/"));
    EXPECT_FALSE(missing["installed"].toBool());
    EXPECT_EQ(missing["icon"], "");
}

TEST_P(AppListSettingsTabTest, OnlyWaylandSaysTheListCannotApplyAndTheListStaysEditable)
{
    EXPECT_TRUE(makeTab()->unavailableNote().isEmpty());
    desktop.inputSources().setSession(InputSources::Session::Wayland);
    auto tab = makeTab();
    EXPECT_EQ(tab->unavailableNote(),
        "On Wayland the application in front cannot be known, so this list does not apply. It is kept for your X11 "
        "sessions.");
    tab->addBundleID(QStringLiteral("org.example.Editor"));
    EXPECT_TRUE(stored()->contains("org.example.Editor"));
}

INSTANTIATE_TEST_SUITE_P(Tabs, AppListSettingsTabTest,
    testing::Values(Configured { &AppListConfiguration::blockedApps(), prefkeys::BlacklistedApps,
                        &Preferences::defaultBlockedApps() },
        Configured { &AppListConfiguration::pasteFallbackApps(), prefkeys::PasteFallbackApps,
            &Preferences::defaultPasteFallbackApps() }),
    [](const auto& param) { return param.index == 0 ? "Blocked" : "PasteMode"; });

TEST_P(AppListSettingsTabTest, TextsNameLinuxApplicationIds)
{
    auto tab = makeTab();
    EXPECT_FALSE(tab->title().isEmpty());
    EXPECT_FALSE(tab->explanation().contains(u"Slack"));
    EXPECT_TRUE(tab->manualPrompt().startsWith(u"e.g., org."));
    EXPECT_FALSE(tab->manualPrompt().contains(u"com.tinyspeck"));
}

TEST_P(AppListSettingsTabTest, QuorvelAndHiddenEntriesAreNotOffered)
{
    desktop.addApplication(QStringLiteral("quorvel"), QStringLiteral("Quorvel"));
    desktop.addApplication(QStringLiteral("org.example.helper"), QStringLiteral("Helper"));
    desktop.addApplication(QStringLiteral("org.example.editor"), QStringLiteral("Editor"));
    InstalledApplication helper { QStringLiteral("org.example.helper"), QStringLiteral("Helper"), {}, {} };
    helper.hiddenFromMenus = true;
    desktop.workspace().addInstalledApplication(helper);
    auto tab = makeTab();
    tab->refreshRunningApps();
    ASSERT_EQ(tab->runningApps().size(), 1u);
    EXPECT_EQ(tab->runningApps().front().bundleID, u"org.example.editor");
}

} // namespace
} // namespace quorvel
