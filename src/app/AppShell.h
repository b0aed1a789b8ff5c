#pragma once

#include <QObject>

#include <memory>

namespace quorvel {

class AutocompleteViewModel;
class MenuBarManager;
class PopupSurface;
class SnippetStore;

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
    // Creates the tray item and its menu for the manager; the store is the one the
    // settings window opened from the menu works on.
    virtual void setupStatusItem(MenuBarManager& menuBarManager, SnippetStore& snippetStore) = 0;
    // The popup's window, drawing the view model; hidden until the panel shows it.
    virtual std::unique_ptr<PopupSurface> createPopupSurface(AutocompleteViewModel& viewModel) = 0;
    // Opens the first-run window ("Welcome to Quorvel", 520 x 480, centred, not resizable),
    // brings it to the front and activates the program. The window is returned for the
    // delegate to keep; closing it does not destroy it.
    virtual std::unique_ptr<QObject> openOnboardingWindow() = 0;
};

} // namespace quorvel
