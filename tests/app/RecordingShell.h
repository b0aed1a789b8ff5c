#pragma once

#include "app/AppShell.h"
#include "popup/MemorySurface.h"
#include "ui/MenuBarManager.h"
#include "ui/StatusItem.h"

#include <QStringList>

#include <memory>

namespace quorvel::test {

// A window that is only a flag.
class MemoryWindow final : public AppWindow {
public:
    bool isVisible() const override { return m_visible; }
    void makeKeyAndOrderFront() override { m_visible = true; }

private:
    bool m_visible = false;
};

// A tray item that keeps the last menu it was given.
class MemoryStatusItem final : public StatusItem {
public:
    void setMenu(const Menu& menu, ActionHandler handler) override
    {
        m_menu = menu;
        m_handler = std::move(handler);
    }
    void setAppearsDisabled(bool disabled) override { m_disabled = disabled; }

private:
    Menu m_menu;
    ActionHandler m_handler;
    bool m_disabled = false;
};

// The windowing side of launch without windows: records what launch asked for, in order.
class RecordingShell final : public AppShell, public MenuBarHost {
public:
    QStringList calls;
    MemorySurface* surface = nullptr;
    AppWindow* onboarding = nullptr;

    void startUpdateService() override { calls.append(QStringLiteral("update service")); }
    MenuBarHost& menuBarHost() override { return *this; }
    std::unique_ptr<PopupSurface> createPopupSurface(AutocompleteViewModel&) override
    {
        calls.append(QStringLiteral("popup surface"));
        auto created = std::make_unique<MemorySurface>();
        surface = created.get();
        return created;
    }
    bool tray = true;
    std::function<void()> finishOnboarding;

    std::unique_ptr<AppWindow> openOnboardingWindow(std::function<void()> onFinished) override
    {
        calls.append(QStringLiteral("onboarding window"));
        finishOnboarding = std::move(onFinished);
        auto window = std::make_unique<MemoryWindow>();
        window->makeKeyAndOrderFront();
        onboarding = window.get();
        return window;
    }

    bool hasTray() const override { return tray; }

    std::unique_ptr<StatusItem> createStatusItem() override
    {
        calls.append(QStringLiteral("status item"));
        return std::make_unique<MemoryStatusItem>();
    }
    std::unique_ptr<AppWindow> createSettingsWindow(SnippetStore*) override
    {
        calls.append(QStringLiteral("settings window"));
        return std::make_unique<MemoryWindow>();
    }
    void activateApplication() override { }
    void checkForUpdates() override { }
    void terminate() override { calls.append(QStringLiteral("terminate")); }
};

} // namespace quorvel::test
