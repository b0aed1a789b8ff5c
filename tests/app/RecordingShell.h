#pragma once

#include "app/AppShell.h"
#include "popup/MemorySurface.h"
#include "ui/AppWindow.h"
#include "ui/Tray.h"

#include <QStringList>

#include <memory>

namespace quorvel::test {

// A window that is only a flag.
class MemoryWindow final : public AppWindow {
public:
    bool isVisible() const override { return m_visible; }
    void showAndActivate() override { m_visible = true; }

private:
    bool m_visible = false;
};

// A tray that notes each time the settings are asked for.
class RecordingTray final : public Tray {
public:
    explicit RecordingTray(QStringList& calls)
        : m_calls(calls)
    {
    }
    void openSettings() override { m_calls.append(QStringLiteral("settings window")); }

private:
    QStringList& m_calls;
};

// The windowing side of launch without windows: records what launch asked for, in order.
class RecordingShell final : public AppShell {
public:
    QStringList calls;
    MemorySurface* surface = nullptr;
    AppWindow* onboarding = nullptr;

    void startUpdateService() override { calls.append(QStringLiteral("update service")); }
    std::unique_ptr<Tray> createTray(ExpansionSwitch&, SnippetStore&) override
    {
        calls.append(QStringLiteral("status item"));
        return std::make_unique<RecordingTray>(calls);
    }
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
        window->showAndActivate();
        onboarding = window.get();
        return window;
    }

    bool hasTray() const override { return tray; }
};

} // namespace quorvel::test
