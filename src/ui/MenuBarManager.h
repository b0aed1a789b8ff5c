#pragma once

#include "preferences/Preferences.h"
#include "base/Lifetime.h"
#include "platform/Platform.h"
#include "ui/AppWindow.h"
#include "ui/MenuItem.h"
#include "ui/StatusItem.h"

#include <QCoreApplication>

#include <memory>

namespace quorvel {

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

// The program's tray item and its menu, and the global expansion switch that the expansion
// coordinator reads on every key press.
class MenuBarManager final {
    Q_DECLARE_TR_FUNCTIONS(MenuBarManager)

public:
    // Keeps its own copy of the platform's references.
    explicit MenuBarManager(const Platform& platform);
    MenuBarManager(const MenuBarManager&) = delete;
    MenuBarManager& operator=(const MenuBarManager&) = delete;
    ~MenuBarManager();

    // Expansion switched on. True at every launch: the stored quorvelEnabled is never read back.
    bool isEnabled() const { return m_isEnabled; }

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
    // Flips the switch and records the new state under quorvelEnabled.
    void toggleEnabled();
    void openSettings();
    void requestAccessibility();
    void checkForUpdates();
    void quitApp();

    StatusItem* statusItem() const { return m_statusItem.get(); }
    AppWindow* settingsWindow() const { return m_settingsWindow.get(); }

private:
    void followTrayPreference();
    Menu statusLines() const;
    static QString channelTitle(InputSources::Channel channel);

    Platform m_platform;
    Preferences m_preferences;
    MenuBarHost* m_host = nullptr;
    std::unique_ptr<StatusItem> m_statusItem;
    std::unique_ptr<AppWindow> m_settingsWindow;
    SnippetStore* m_snippetStore = nullptr;
    bool m_isEnabled = true;
    Lifetime m_lifetime;
};

} // namespace quorvel
