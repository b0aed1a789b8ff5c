#include "SettingsViewTest.h"
#include "preferences/Preferences.h"
#include "ui/settings/AppListSettingsTab.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// The Blocked Apps and Paste Mode Apps tabs of the settings window offscreen.

TEST_F(SettingsViewTest, AppListTabShowsRowsAndAddsFromTheGridAndTheField)
{
    desktop.workspace().addInstalledApplication({ QStringLiteral("org.example.Editor"), QStringLiteral("Editor"),
        QString(), QStringLiteral("/nowhere/org.example.Editor.desktop") });
    desktop.addApplication(QStringLiteral("org.example.Editor"), QStringLiteral("Editor"));
    desktop.addApplication(QStringLiteral("org.example.Terminal"), QStringLiteral("Terminal"));
    open(SettingsView::BlockedApps);
    EXPECT_TRUE(shows("Blocked Apps"));
    EXPECT_TRUE(shows("1password")); // the first row, sorted
    EXPECT_EQ(allNamed("runningAppButton").size(), 2); // read when the tab appeared

    click(allNamed("runningAppButton").first()); // Editor
    EXPECT_TRUE(desktop.userDefaults().stringList(prefkeys::BlacklistedApps)->contains("org.example.Editor"));
    EXPECT_TRUE(shows("Editor"));
    EXPECT_TRUE(shows("org.example.Editor")); // under the name, in the caption

    QQuickItem* field = named("manualField");
    QQuickItem* add = named("manualAddButton");
    type(field, QStringLiteral("   "));
    EXPECT_FALSE(add->property("enabled").toBool());
    type(field, QStringLiteral("com.example.app "));
    EXPECT_TRUE(add->property("enabled").toBool());
    click(add);
    EXPECT_EQ(textOf(field), u"");
    EXPECT_TRUE(shows("com.example.app"));
    screenshot("blocked-apps");

    const qsizetype rows = settings().blockedApps()->bundleIDs().size();
    click(allNamed("removeButton").first());
    EXPECT_EQ(settings().blockedApps()->bundleIDs().size(), rows - 1);

    // Coming back to the tab reads the running applications again.
    desktop.addApplication(QStringLiteral("org.example.Third"), QStringLiteral("Third"));
    settings().setCurrentIndex(SettingsView::PasteFallbackApps);
    settle();
    EXPECT_EQ(allNamed("runningAppButton").size(), 3);
    EXPECT_TRUE(shows("Paste Mode Apps"));
}

TEST_F(SettingsViewTest, AppListTabsOnWaylandSayTheyCannotApply)
{
    open(SettingsView::BlockedApps);
    EXPECT_EQ(named("unavailableNote"), nullptr);
    m_window.reset();

    desktop.inputSources().setSession(InputSources::Session::Wayland);
    const QString note = QStringLiteral("On Wayland the application in front cannot be known, so this list does not "
                                        "apply. It is kept for your X11 sessions.");
    for (const int tab : { SettingsView::BlockedApps, SettingsView::PasteFallbackApps }) {
        open(tab);
        EXPECT_TRUE(shows(note)) << tab;
        if (tab == SettingsView::BlockedApps)
            screenshot("blocked-apps-wayland");
        m_window.reset();
    }
}

} // namespace
} // namespace quorvel
