#pragma once

#include <functional>
#include <memory>

namespace quorvel {

class AppWindow;
class AutocompleteViewModel;
class ExpansionSwitch;
class PopupSurface;
class SnippetStore;
class Tray;

// The parts of launch that need windows or the toolkit: the update service, the tray item,
// the popup's window and the first-run window. The real program implements it with Qt;
// tests use one that records what was asked. Every call comes from the main thread, in the
// order launch makes them.
class AppShell {
public:
    AppShell() = default;
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;
    virtual ~AppShell() = default;

    // Creates the update service's single instance, which configures the update checks.
    virtual void startUpdateService() = 0;
    // The tray item and its menu, which show and flip the switch and open the settings over
    // the store; both outlive the tray.
    virtual std::unique_ptr<Tray> createTray(ExpansionSwitch& expansion, SnippetStore& store) = 0;
    // The popup's window, drawing the view model; hidden until the panel shows it.
    virtual std::unique_ptr<PopupSurface> createPopupSurface(AutocompleteViewModel& viewModel) = 0;
    // Opens the first-run window ("Welcome to Quorvel", 520 x 480, centred, neither
    // resizable nor minimisable), brings it to the front and activates the program. The
    // delegate keeps the window; closing it hides it. onFinished runs once the user has
    // finished the walkthrough, after the window has closed.
    virtual std::unique_ptr<AppWindow> openOnboardingWindow(std::function<void()> onFinished) = 0;
    // Whether the tray item shows (a tray host, and the icon switched on), so that it is a way
    // back to the settings.
    virtual bool hasTray() const = 0;
};

} // namespace quorvel
