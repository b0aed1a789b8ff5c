#include "MenuBarManager.h"

#include "platform/Permissions.h"
#include "platform/Scheduler.h"
#include "preferences/ExpansionSwitch.h"
#include "preferences/Preferences.h"
#include "ui/PermissionStatus.h"

#include <chrono>

namespace quorvel {

using Action = MenuItem::Action;

MenuBarManager::MenuBarManager(ExpansionSwitch& expansion, UserDefaults& defaults, Permissions& permissions,
    InputSources* inputSources, Scheduler& scheduler)
    : m_expansion(expansion)
    , m_defaults(defaults)
    , m_permissions(permissions)
    , m_inputSources(inputSources)
    , m_scheduler(scheduler)
{
}

MenuBarManager::~MenuBarManager()
{
    if (m_trayObserver)
        m_defaults.removeChangeObserver(*m_trayObserver);
}

bool MenuBarManager::isEnabled() const
{
    return m_expansion.isEnabled();
}

void MenuBarManager::setupStatusItem(MenuBarHost& host)
{
    m_host = &host;
    // The General tab's switch shows and hides the item at once.
    m_trayObserver = m_defaults.addChangeObserver(m_lifetime.guard([this](const QString& key) {
        if (key == prefkeys::ShowMenuBarIcon)
            followTrayPreference();
    }));
    followTrayPreference();
}

void MenuBarManager::followTrayPreference()
{
    if (!Preferences(m_defaults).showMenuBarIcon()) {
        m_statusItem.reset();
        return;
    }
    if (m_statusItem || !m_host)
        return;
    m_statusItem = m_host->createStatusItem();
    if (!m_statusItem)
        return;
    m_statusItem->onMenuWillOpen = m_lifetime.guard([this] {
        // The input method's answer comes in the background: this opening shows the last
        // reading, the next one the new.
        if (m_inputSources)
            m_inputSources->refresh();
        buildMenu();
    });
    m_statusItem->setAppearsDisabled(!isEnabled());
    buildMenu();
}

Menu MenuBarManager::buildMenu()
{
    Menu menu {
        MenuItem::item(isEnabled() ? tr("Disable Quorvel") : tr("Enable Quorvel"), Action::ToggleEnabled),
        MenuItem::separator(),
        MenuItem::item(tr("Check for Updates..."), Action::CheckForUpdates),
        MenuItem::item(tr("Settings..."), Action::OpenSettings),
        MenuItem::separator(),
    };
    for (MenuItem& line : statusLines())
        menu.push_back(std::move(line));
    menu.push_back(MenuItem::separator());
    menu.push_back(MenuItem::item(tr("Quit Quorvel"), Action::QuitApp));
    if (m_statusItem)
        m_statusItem->setMenu(menu, m_lifetime.guard([this](Action action) { perform(action); }));
    return menu;
}

// What sees the typing now and, where the keyboard hook exists, whether the desktop's
// accessibility is on; read each time the menu is built, and it is built as it opens.
Menu MenuBarManager::statusLines() const
{
    const InputSources::Session session = m_inputSources ? m_inputSources->session() : InputSources::Session::X11;
    const InputSources::State state = m_inputSources ? m_inputSources->state() : InputSources::State {};
    Menu lines { MenuItem::item(channelTitle(InputSources::channelServing(session, state)), Action::None) };
    if (session != InputSources::Session::X11)
        return lines;
    const bool accessibility = m_permissions.hasAccessibility();
    lines.push_back(accessibility ? MenuItem::item(tr("Accessibility: on"), Action::None)
                                  : MenuItem::item(tr("Accessibility: off — Turn On"), Action::RequestAccessibility));
    return lines;
}

QString MenuBarManager::channelTitle(InputSources::Channel channel)
{
    switch (channel) {
    case InputSources::Channel::InputMethod:
        return tr("Typing seen by the input method");
    case InputSources::Channel::KeyboardHook:
        return tr("Typing seen by the keyboard hook");
    case InputSources::Channel::None:
        break;
    }
    return tr("Typing not seen yet: see Settings");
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
    case Action::RequestAccessibility:
        return requestAccessibility();
    case Action::QuitApp:
        return quitApp();
    }
}

void MenuBarManager::toggleEnabled()
{
    m_expansion.toggle();
    if (m_statusItem)
        m_statusItem->setAppearsDisabled(!isEnabled());
    buildMenu();
}

void MenuBarManager::openSettings()
{
    if (!m_host)
        return;
    if (m_settingsWindow && m_settingsWindow->isVisible()) {
        m_settingsWindow->showAndActivate();
        m_host->activateApplication();
        return;
    }
    // A closed window is not reopened: a fresh one starts from the current preferences.
    m_settingsWindow = m_host->createSettingsWindow(m_snippetStore);
    if (!m_settingsWindow)
        return;
    m_settingsWindow->showAndActivate();
    m_host->activateApplication();
}

void MenuBarManager::requestAccessibility()
{
    // The user chose it in the menu: this is the asking.
    PermissionStatus::turnOnAccessibility(m_permissions);
    buildMenu();
}

void MenuBarManager::checkForUpdates()
{
    // The check runs as its own task on the main thread; the menu action returns at once.
    m_scheduler.callAfter(std::chrono::milliseconds(0), m_lifetime.guard([this] {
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
