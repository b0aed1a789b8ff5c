#include "ui/MenuBarManager.h"

#include "platform/fake/FakeDesktop.h"
#include "preferences/ExpansionSwitch.h"
#include "preferences/Preferences.h"
#include "support/LogCapture.h"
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
    void showAndActivate() override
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
    ExpansionSwitch expansion;
    MenuBarManager manager { expansion, desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(),
        desktop.scheduler() };

    const Menu& shownMenu() const { return host.statusItem->menu; }
};

// The switch lives for one run: a value an earlier version stored is left alone and not read.
TEST_F(MenuBarManagerTest, SwitchStartsOnWhateverWasStoredAndTogglesTheApplicationsSwitch)
{
    desktop.userDefaults().setBoolean(QStringLiteral("quorvelEnabled"), false);
    ExpansionSwitch fresh;
    MenuBarManager freshManager(
        fresh, desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    EXPECT_TRUE(freshManager.isEnabled());

    freshManager.toggleEnabled();
    EXPECT_FALSE(fresh.isEnabled());
    freshManager.toggleEnabled();
    EXPECT_TRUE(fresh.isEnabled());
    EXPECT_EQ(desktop.userDefaults().boolean(QStringLiteral("quorvelEnabled")), false) << "not written";
}

TEST_F(MenuBarManagerTest, MenuSaysWhatSeesTypingAndHasNoShortcuts)
{
    manager.setupStatusItem(host);
    const Menu expected {
        MenuItem::item("Disable Quorvel", Action::ToggleEnabled),
        MenuItem::separator(),
        MenuItem::item("Check for Updates...", Action::CheckForUpdates),
        MenuItem::item("Settings...", Action::OpenSettings),
        MenuItem::separator(),
        MenuItem::item("Typing seen by the keyboard hook", Action::None),
        MenuItem::item("Accessibility: on", Action::None),
        MenuItem::separator(),
        MenuItem::item("Quit Quorvel", Action::QuitApp),
    };
    EXPECT_EQ(shownMenu(), expected);
    EXPECT_FALSE(host.statusItem->appearsDisabled);
}

TEST_F(MenuBarManagerTest, ChannelLineFollowsTheSession)
{
    struct Case {
        InputSources::Session session;
        bool engineActive;
        Menu status;
    };
    const Case cases[] = {
        { InputSources::Session::X11, true,
            { MenuItem::item("Typing seen by the input method", Action::None),
                MenuItem::item("Accessibility: on", Action::None) } },
        { InputSources::Session::Wayland, true, { MenuItem::item("Typing seen by the input method", Action::None) } },
        { InputSources::Session::Wayland, false,
            { MenuItem::item("Typing not seen yet: see Settings", Action::None) } },
    };
    for (const Case& c : cases) {
        fake::FakeDesktop session;
        session.inputSources().setSession(c.session);
        InputSources::State state;
        state.engineActive = c.engineActive;
        session.inputSources().setState(state);
        RecordingHost sessionHost;
        MenuBarManager sessionManager(
            expansion, session.userDefaults(), session.permissions(), &session.inputSources(), session.scheduler());
        sessionManager.setupStatusItem(sessionHost);
        const Menu& menu = sessionHost.statusItem->menu;
        EXPECT_EQ(Menu(menu.begin() + 5, menu.end() - 2), c.status) << int(c.session) << c.engineActive;
    }
}

TEST_F(MenuBarManagerTest, AccessibilityIsTurnedOnOnlyWhenChosenAndTheMenuIsFreshWhenItOpens)
{
    desktop.permissions().setAccessibility(false);
    manager.setupStatusItem(host);
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0);
    EXPECT_EQ(shownMenu()[6], MenuItem::item("Accessibility: off — Turn On", Action::RequestAccessibility));
    EXPECT_TRUE(shownMenu()[6].isEnabled);

    test::LogCapture log;
    host.statusItem->handler(Action::RequestAccessibility);
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 1);
    EXPECT_EQ(log.lines(),
        QStringList { QStringLiteral("[Quorvel] Turning on the desktop's accessibility (AT-SPI), as the user chose") });

    // Turned off elsewhere while the menu was closed: opening it shows the state of now.
    desktop.permissions().setAccessibility(true);
    const int inputMethodReadings = desktop.inputSources().refreshes();
    host.statusItem->onMenuWillOpen();
    EXPECT_EQ(shownMenu()[6], MenuItem::item("Accessibility: on", Action::None));
    EXPECT_EQ(desktop.inputSources().refreshes(), inputMethodReadings + 1) << "the input method is asked again";
    desktop.permissions().setAccessibility(false);
    host.statusItem->onMenuWillOpen();
    EXPECT_EQ(shownMenu()[6].action, Action::RequestAccessibility);
}

TEST_F(MenuBarManagerTest, TheTrayItemComesAndGoesWithItsSwitch)
{
    Preferences preferences(desktop.userDefaults());
    preferences.setShowMenuBarIcon(false);
    manager.setupStatusItem(host);
    EXPECT_EQ(manager.statusItem(), nullptr) << "off since the last start";

    manager.toggleEnabled(); // expansion off meanwhile
    preferences.setShowMenuBarIcon(true);
    ASSERT_NE(manager.statusItem(), nullptr);
    EXPECT_EQ(manager.statusItem(), host.statusItem);
    EXPECT_TRUE(host.statusItem->appearsDisabled) << "drawn as the switch stands";
    EXPECT_EQ(shownMenu()[0].title, "Enable Quorvel");

    preferences.setShowMenuBarIcon(false);
    EXPECT_EQ(manager.statusItem(), nullptr);
    manager.openSettings(); // the settings still open, as a second launch asks
    EXPECT_EQ(host.windows.size(), 1u);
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
    auto shortLived = std::make_unique<MenuBarManager>(
        expansion, desktop.userDefaults(), desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    shortLived->setupStatusItem(host);
    shortLived->checkForUpdates();
    shortLived.reset();
    desktop.runUntilIdle();
    EXPECT_EQ(host.updateChecks, 0);
}

// The tray draws the model as a QMenu: same titles and states, no shortcuts; choosing an
// item reaches the manager, and opening the menu asks for a fresh one.
TEST(TrayStatusItemTest, DrawsTheMenuAndReportsChosenItems)
{
    TrayStatusItem tray;
    std::vector<Action> chosen;
    tray.setMenu(
        {
            MenuItem::item("Disable Quorvel", Action::ToggleEnabled),
            MenuItem::separator(),
            MenuItem::item("Settings...", Action::OpenSettings),
            MenuItem::item("Typing seen by the keyboard hook", Action::None),
            MenuItem::item("Quit Quorvel", Action::QuitApp),
        },
        [&](Action action) { chosen.push_back(action); });

    const QList<QAction*> actions = tray.menu().actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), "Disable Quorvel");
    EXPECT_TRUE(actions[1]->isSeparator());
    for (const QAction* action : actions)
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    EXPECT_FALSE(actions[3]->isEnabled());
    EXPECT_EQ(tray.trayIcon().toolTip(), "Quorvel");

    actions[2]->trigger();
    actions[4]->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(chosen, (std::vector<Action> { Action::OpenSettings, Action::QuitApp }));

    int opened = 0;
    tray.onMenuWillOpen = [&] { ++opened; };
    emit tray.menu().aboutToShow();
    EXPECT_EQ(opened, 1);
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
