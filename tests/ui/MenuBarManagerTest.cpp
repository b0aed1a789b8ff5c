#include "ui/MenuBarManager.h"

#include "platform/fake/FakeDesktop.h"
#include "ui/TrayStatusItem.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using Action = MenuItem::Action;

struct RecordingStatusItem final : StatusItem {
    void setMenu(const Menu& newMenu, ActionHandler newHandler) override
    {
        menu = newMenu;
        handler = std::move(newHandler);
        ++menusSet;
    }
    void setAppearsDisabled(bool disabled) override { appearsDisabled = disabled; }

    Menu menu;
    ActionHandler handler;
    int menusSet = 0;
    bool appearsDisabled = false;
};

struct RecordingWindow final : AppWindow {
    bool isVisible() const override { return visible; }
    void makeKeyAndOrderFront() override
    {
        visible = true;
        ++broughtToFront;
    }
    bool visible = false;
    int broughtToFront = 0;
};

struct RecordingHost final : MenuBarHost {
    std::unique_ptr<StatusItem> createStatusItem() override
    {
        auto item = std::make_unique<RecordingStatusItem>();
        statusItem = item.get();
        return item;
    }
    std::unique_ptr<AppWindow> createSettingsWindow(SnippetStore* store) override
    {
        storesGiven.push_back(store);
        auto window = std::make_unique<RecordingWindow>();
        windows.push_back(window.get());
        return window;
    }
    void activateApplication() override { ++activations; }
    void checkForUpdates() override { ++updateChecks; }
    void terminate() override { ++terminations; }

    RecordingStatusItem* statusItem = nullptr;
    std::vector<RecordingWindow*> windows;
    std::vector<SnippetStore*> storesGiven;
    int activations = 0;
    int updateChecks = 0;
    int terminations = 0;
};

class MenuBarManagerTest : public testing::Test {
protected:
    fake::FakeDesktop desktop;
    RecordingHost host;
    MenuBarManager manager { desktop.platform() };

    std::optional<bool> storedSwitch() { return desktop.userDefaults().boolean(prefkeys::QuorvelEnabled); }
    const Menu& shownMenu() const { return host.statusItem->menu; }
};

TEST_F(MenuBarManagerTest, SwitchStartsOnWhateverWasStoredAndEveryToggleIsStored)
{
    desktop.userDefaults().setBoolean(prefkeys::QuorvelEnabled, false);
    MenuBarManager fresh(desktop.platform());
    EXPECT_TRUE(fresh.isEnabled());

    fresh.toggleEnabled();
    EXPECT_FALSE(fresh.isEnabled());
    EXPECT_EQ(storedSwitch(), false);

    fresh.toggleEnabled();
    EXPECT_TRUE(fresh.isEnabled());
    EXPECT_EQ(storedSwitch(), true);
}

TEST_F(MenuBarManagerTest, MenuWithBothPermissionsGranted)
{
    manager.setupStatusItem(host);
    const Menu expected {
        MenuItem::item("Disable Quorvel", Action::ToggleEnabled),
        MenuItem::separator(),
        MenuItem::item("Check for Updates...", Action::CheckForUpdates),
        MenuItem::item("Settings...", Action::OpenSettings, ","),
        MenuItem::separator(),
        MenuItem::item("Permissions", Action::None),
        MenuItem::item("  Input Monitoring: ✓", Action::None),
        MenuItem::item("  Accessibility: ✓", Action::None),
        MenuItem::separator(),
        MenuItem::item("Quit Quorvel", Action::QuitApp, "q"),
    };
    EXPECT_EQ(shownMenu(), expected);
    for (const std::size_t heading : { 5u, 6u, 7u })
        EXPECT_FALSE(shownMenu()[heading].isEnabled) << heading;
    EXPECT_FALSE(host.statusItem->appearsDisabled);
}

TEST_F(MenuBarManagerTest, MissingPermissionsCanBeRequestedFromTheMenu)
{
    desktop.permissions().setInputMonitoring(false);
    desktop.permissions().setAccessibility(false);
    manager.setupStatusItem(host);
    EXPECT_EQ(shownMenu()[6], MenuItem::item("  Input Monitoring: ✗", Action::RequestInputMonitoring));
    EXPECT_EQ(shownMenu()[7], MenuItem::item("  Accessibility: ✗ (optional)", Action::RequestAccessibility));
    EXPECT_TRUE(shownMenu()[7].isEnabled);

    // The user grants accessibility in the prompt; the rebuilt menu reads the new state.
    desktop.permissions().setAccessibility(true);
    const int menusBefore = host.statusItem->menusSet;
    host.statusItem->handler(Action::RequestAccessibility);
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 1);
    EXPECT_EQ(host.statusItem->menusSet, menusBefore + 1);
    EXPECT_EQ(shownMenu()[7], MenuItem::item("  Accessibility: ✓", Action::None));

    host.statusItem->handler(Action::RequestInputMonitoring);
    EXPECT_EQ(desktop.permissions().inputMonitoringRequests(), 1);
    EXPECT_EQ(shownMenu()[6].title, "  Input Monitoring: ✗");
}

TEST_F(MenuBarManagerTest, ToggleRetitlesTheFirstItemAndGreysTheIcon)
{
    manager.setupStatusItem(host);
    host.statusItem->handler(Action::ToggleEnabled);
    EXPECT_EQ(shownMenu()[0].title, "Enable Quorvel");
    EXPECT_TRUE(host.statusItem->appearsDisabled);

    host.statusItem->handler(Action::ToggleEnabled);
    EXPECT_EQ(shownMenu()[0].title, "Disable Quorvel");
    EXPECT_FALSE(host.statusItem->appearsDisabled);
    EXPECT_EQ(storedSwitch(), true);
}

TEST_F(MenuBarManagerTest, SettingsWindowIsReusedWhileVisibleAndRebuiltOnceClosed)
{
    manager.setupStatusItem(host);
    auto* store = reinterpret_cast<SnippetStore*>(&host); // only passed along, never used
    manager.setSnippetStore(store);

    manager.openSettings();
    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(host.storesGiven.front(), store);
    EXPECT_TRUE(host.windows[0]->visible);
    EXPECT_EQ(host.activations, 1);

    manager.openSettings();
    EXPECT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(host.windows[0]->broughtToFront, 2);
    EXPECT_EQ(host.activations, 2);

    host.windows[0]->visible = false; // closed by the user
    manager.openSettings();
    ASSERT_EQ(host.windows.size(), 2u);
    EXPECT_EQ(manager.settingsWindow(), host.windows[1]);
    EXPECT_EQ(host.activations, 3);
}

TEST_F(MenuBarManagerTest, UpdateCheckRunsAfterTheMenuActionReturnsAndQuitTerminates)
{
    manager.setupStatusItem(host);
    host.statusItem->handler(Action::CheckForUpdates);
    EXPECT_EQ(host.updateChecks, 0);
    desktop.runUntilIdle();
    EXPECT_EQ(host.updateChecks, 1);

    host.statusItem->handler(Action::QuitApp);
    EXPECT_EQ(host.terminations, 1);
}

TEST_F(MenuBarManagerTest, PendingUpdateCheckDoesNothingOnceTheManagerIsGone)
{
    auto shortLived = std::make_unique<MenuBarManager>(desktop.platform());
    shortLived->setupStatusItem(host);
    shortLived->checkForUpdates();
    shortLived.reset();
    desktop.runUntilIdle();
    EXPECT_EQ(host.updateChecks, 0);
}

// The tray draws the model as a QMenu: same titles, states and shortcuts; choosing an item
// reaches the manager.
TEST(TrayStatusItemTest, DrawsTheMenuAndReportsChosenItems)
{
    TrayStatusItem tray;
    std::vector<Action> chosen;
    tray.setMenu(
        {
            MenuItem::item("Disable Quorvel", Action::ToggleEnabled),
            MenuItem::separator(),
            MenuItem::item("Settings...", Action::OpenSettings, ","),
            MenuItem::item("Permissions", Action::None),
            MenuItem::item("Quit Quorvel", Action::QuitApp, "q"),
        },
        [&](Action action) { chosen.push_back(action); });

    const QList<QAction*> actions = tray.menu().actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), "Disable Quorvel");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_FALSE(actions[3]->isEnabled());
    EXPECT_EQ(actions[4]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(tray.trayIcon().toolTip(), "Quorvel");

    actions[2]->trigger();
    actions[4]->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(chosen, (std::vector<Action> { Action::OpenSettings, Action::QuitApp }));
}

TEST(TrayStatusItemTest, IconsForBothStatesLoad)
{
    for (const bool disabled : { false, true }) {
        const QPixmap pixmap = TrayStatusItem::icon(disabled).pixmap(22, 22);
        EXPECT_FALSE(pixmap.isNull()) << disabled;
    }
    const QImage on = TrayStatusItem::icon(false).pixmap(22, 22).toImage();
    const QImage off = TrayStatusItem::icon(true).pixmap(22, 22).toImage();
    const QColor onCentre = on.pixelColor(4, 11);
    const QColor offCentre = off.pixelColor(4, 11);
    EXPECT_GT(onCentre.saturationF(), 0.3) << "the normal icon is in colour";
    EXPECT_LT(offCentre.saturationF(), 0.05) << "the icon while expansion is off is grey";
}

} // namespace
} // namespace quorvel
