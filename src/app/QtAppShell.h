#pragma once

#include "app/AppShell.h"
#include "platform/Platform.h"
#include "ui/MenuBarManager.h"

namespace quorvel {

// The windowing side of the real program, in Qt: the update service, the tray item and its
// windows, the popup window and the first-run window.
class QtAppShell final : public AppShell, public MenuBarHost {
public:
    explicit QtAppShell(const Platform& platform);

    // AppShell
    void startUpdateService() override;
    std::unique_ptr<Tray> createTray(ExpansionSwitch& expansion, SnippetStore& store) override;
    std::unique_ptr<PopupSurface> createPopupSurface(AutocompleteViewModel& viewModel) override;
    std::unique_ptr<AppWindow> openOnboardingWindow(std::function<void()> onFinished) override;
    bool hasTray() const override;

    // MenuBarHost
    std::unique_ptr<StatusItem> createStatusItem() override;
    std::unique_ptr<AppWindow> createSettingsWindow(SnippetStore* store) override;
    void activateApplication() override;
    void checkForUpdates() override;
    void terminate() override;

private:
    Platform m_platform;
};

} // namespace quorvel
