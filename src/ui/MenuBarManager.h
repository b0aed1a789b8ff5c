#pragma once

#include "base/Lifetime.h"
#include "platform/InputSources.h"
#include "platform/UserDefaults.h"
#include "ui/AppWindow.h"
#include "ui/MenuItem.h"
#include "ui/StatusItem.h"
#include "ui/Tray.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

namespace quorvel {

class ExpansionSwitch;
class Permissions;
class Scheduler;
class SnippetStore;

// What the menu's actions need from the program around it: the tray, the settings window,
// the update check and the application itself.
class MenuBarHost {
public:
    MenuBarHost() = default;
    MenuBarHost(const MenuBarHost&) = delete;
    MenuBarHost& operator=(const MenuBarHost&) = delete;
    virtual ~MenuBarHost() = default;

    // The tray item, showing the text-cursor icon with the description "Quorvel".
    virtual std::unique_ptr<StatusItem> createStatusItem() = 0;
    // A new settings window ("Quorvel Settings", 640 x 480, centred, resizable) over the
    // store, or over a store of its own when none is given; not yet shown.
    virtual std::unique_ptr<AppWindow> createSettingsWindow(SnippetStore* store) = 0;
    // Brings the program to the front, ahead of other applications.
    virtual void activateApplication() = 0;
    virtual void checkForUpdates() = 0;
    // Ends the program; its shutdown work runs on the way out.
    virtual void terminate() = 0;
};

// The program's tray item and its menu, which shows the application's expansion switch and
// flips it. Everything it is given outlives it; the input sources may be absent.
class MenuBarManager final : public Tray {
    Q_DECLARE_TR_FUNCTIONS(MenuBarManager)

public:
    MenuBarManager(ExpansionSwitch& expansion, UserDefaults& defaults, Permissions& permissions,
        InputSources* inputSources, Scheduler& scheduler);
    ~MenuBarManager() override;

    bool isEnabled() const;

    SnippetStore* snippetStore() const { return m_snippetStore; }
    void setSnippetStore(SnippetStore* store) { m_snippetStore = store; }

    // Creates the tray item through the host, unless showMenuBarIcon is off, and gives it its
    // first menu; from then on the item comes and goes with that preference. Called once.
    void setupStatusItem(MenuBarHost& host);
    // A complete new menu from the current state; the tray item, if any, shows it. Also
    // called each time the menu opens, so that it never shows a stale state.
    Menu buildMenu();

    // The menu's actions.
    void perform(MenuItem::Action action);
    // Flips the switch; the icon greys while it is off.
    void toggleEnabled();
    void openSettings() override;
    void requestAccessibility();
    void checkForUpdates();
    void quitApp();

    StatusItem* statusItem() const { return m_statusItem.get(); }
    AppWindow* settingsWindow() const { return m_settingsWindow.get(); }

private:
    void followTrayPreference();
    Menu statusLines() const;
    static QString channelTitle(InputSources::Channel channel);

    ExpansionSwitch& m_expansion;
    UserDefaults& m_defaults;
    Permissions& m_permissions;
    InputSources* m_inputSources;
    Scheduler& m_scheduler;
    MenuBarHost* m_host = nullptr;
    std::optional<UserDefaults::ObserverId> m_trayObserver;
    std::unique_ptr<StatusItem> m_statusItem;
    std::unique_ptr<AppWindow> m_settingsWindow;
    SnippetStore* m_snippetStore = nullptr;
    Lifetime m_lifetime;
};

} // namespace quorvel
