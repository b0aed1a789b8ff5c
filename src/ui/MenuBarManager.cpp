#include "MenuBarManager.h"

#include <chrono>

namespace quorvel {

using Action = MenuItem::Action;

MenuBarManager::MenuBarManager(const Platform& platform)
    : m_platform(platform)
    , m_preferences(platform.userDefaults)
{
}

MenuBarManager::~MenuBarManager() = default;

void MenuBarManager::setupStatusItem(MenuBarHost& host)
{
    m_host = &host;
    m_statusItem = host.createStatusItem();
    buildMenu();
}

Menu MenuBarManager::buildMenu()
{
    // Both permissions are read once, now; the menu is not refreshed when it opens.
    const bool inputMonitoring = m_platform.permissions.hasInputMonitoring();
    const bool accessibility = m_platform.permissions.hasAccessibility();
    Menu menu {
        MenuItem::item(
            m_isEnabled ? QStringLiteral("Disable Quorvel") : QStringLiteral("Enable Quorvel"), Action::ToggleEnabled),
        MenuItem::separator(),
        MenuItem::item(QStringLiteral("Check for Updates..."), Action::CheckForUpdates),
        MenuItem::item(QStringLiteral("Settings..."), Action::OpenSettings, QStringLiteral(",")),
        MenuItem::separator(),
        MenuItem::item(QStringLiteral("Permissions"), Action::None),
        MenuItem::item(
            QStringLiteral("  Input Monitoring: ") + (inputMonitoring ? QStringLiteral("✓") : QStringLiteral("✗")),
            inputMonitoring ? Action::None : Action::RequestInputMonitoring),
        MenuItem::item(QStringLiteral("  Accessibility: ")
                + (accessibility ? QStringLiteral("✓") : QStringLiteral("✗ (optional)")),
            accessibility ? Action::None : Action::RequestAccessibility),
        MenuItem::separator(),
        MenuItem::item(QStringLiteral("Quit Quorvel"), Action::QuitApp, QStringLiteral("q")),
    };
    if (m_statusItem)
        m_statusItem->setMenu(menu, m_lifetime.guard([this](Action action) { perform(action); }));
    return menu;
}

void MenuBarManager::perform(Action action)
{
    switch (action) {
    case Action::None:
        return;
    case Action::ToggleEnabled:
        return toggleEnabled();
    case Action::CheckForUpdates:
        return checkForUpdates();
    case Action::OpenSettings:
        return openSettings();
    case Action::RequestInputMonitoring:
        return requestInputMonitoring();
    case Action::RequestAccessibility:
        return requestAccessibility();
    case Action::QuitApp:
        return quitApp();
    }
}

void MenuBarManager::toggleEnabled()
{
    m_isEnabled = !m_isEnabled;
    if (m_statusItem)
        m_statusItem->setAppearsDisabled(!m_isEnabled);
    m_preferences.setQuorvelEnabled(m_isEnabled);
    buildMenu();
}

void MenuBarManager::openSettings()
{
    if (!m_host)
        return;
    if (m_settingsWindow && m_settingsWindow->isVisible()) {
        m_settingsWindow->makeKeyAndOrderFront();
        m_host->activateApplication();
        return;
    }
    // A closed window is not reopened: a fresh one starts from the current preferences.
    m_settingsWindow = m_host->createSettingsWindow(m_snippetStore);
    if (!m_settingsWindow)
        return;
    m_settingsWindow->makeKeyAndOrderFront();
    m_host->activateApplication();
}

void MenuBarManager::requestInputMonitoring()
{
    m_platform.permissions.requestInputMonitoring();
    buildMenu();
}

void MenuBarManager::requestAccessibility()
{
    m_platform.permissions.requestAccessibility();
    buildMenu();
}

void MenuBarManager::checkForUpdates()
{
    // The check runs as its own task on the main thread; the menu action returns at once.
    m_platform.scheduler.callAfter(std::chrono::milliseconds(0), m_lifetime.guard([this] {
        if (m_host)
            m_host->checkForUpdates();
    }));
}

void MenuBarManager::quitApp()
{
    if (m_host)
        m_host->terminate();
}

} // namespace quorvel
