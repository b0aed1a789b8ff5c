#include "QtAppShell.h"

#include "popup/CandidateListSurface.h"
#include "popup/PopupWindow.h"
#include "preferences/Preferences.h"
#include "ui/OnboardingWindow.h"
#include "ui/TrayStatusItem.h"
#include "ui/settings/FileDialogs.h"
#include "ui/settings/SettingsWindow.h"
#include "updates/UpdaterService.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSystemTrayIcon>

namespace quorvel {

QtAppShell::QtAppShell(const Platform& platform)
    : m_platform(platform)
{
}

void QtAppShell::startUpdateService()
{
    UpdaterService::shared().setUp(m_platform.userDefaults, m_platform.scheduler, m_platform.workspace);
}

std::unique_ptr<Tray> QtAppShell::createTray(ExpansionSwitch& expansion, SnippetStore& store)
{
    auto tray = std::make_unique<MenuBarManager>(
        expansion, m_platform.userDefaults, m_platform.permissions, m_platform.inputSources, m_platform.scheduler);
    tray->setSnippetStore(&store);
    tray->setupStatusItem(*this);
    return tray;
}

std::unique_ptr<PopupSurface> QtAppShell::createPopupSurface(AutocompleteViewModel& viewModel)
{
    // Where the desktop gives the input method's candidate list, our own window could not stand at the caret.
    if (m_platform.candidateList)
        return std::make_unique<CandidateListSurface>(viewModel, m_platform.userDefaults, *m_platform.candidateList);
    return std::make_unique<PopupWindow>(viewModel, m_platform.userDefaults);
}

std::unique_ptr<AppWindow> QtAppShell::openOnboardingWindow(std::function<void()> onFinished)
{
    auto window = std::make_unique<OnboardingWindow>(m_platform);
    window->model().setHasTray(hasTray());
    // After the window's own connection, which closes it.
    QObject::connect(&window->model(), &OnboardingModel::finished, &window->model(), [onFinished] {
        if (onFinished)
            onFinished();
    });
    window->showCentred();
    return window;
}

bool QtAppShell::hasTray() const
{
    // The icon shows only where the desktop has a tray host and the user keeps it switched on.
    return QSystemTrayIcon::isSystemTrayAvailable() && Preferences(m_platform.userDefaults).showMenuBarIcon();
}

std::unique_ptr<StatusItem> QtAppShell::createStatusItem()
{
    return std::make_unique<TrayStatusItem>();
}

std::unique_ptr<AppWindow> QtAppShell::createSettingsWindow(SnippetStore* store)
{
    return std::make_unique<SettingsWindow>(m_platform, store, &UpdaterService::shared());
}

void QtAppShell::activateApplication()
{
    // X11 knows no active application, only an active window: the window being brought to
    // the front has already asked the window manager for the focus.
}

void QtAppShell::checkForUpdates()
{
    UpdaterService::shared().checkForUpdates();
}

void QtAppShell::terminate()
{
    // Leaves the event loop once the menu's action has returned; the application object
    // then announces the end, which the delegate's shutdown work follows.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

} // namespace quorvel
