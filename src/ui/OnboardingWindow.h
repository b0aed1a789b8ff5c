#pragma once

#include "ui/AppWindow.h"
#include "ui/OnboardingModel.h"

#include <QQuickView>

#include <memory>

namespace quorvel {

struct Platform;

// The window "Welcome to Quorvel": 520 by 480, titled and closable, neither resizable nor
// minimisable, centred. Closing it hides it; the walkthrough keeps its state.
class OnboardingWindow final : public AppWindow {
public:
    explicit OnboardingWindow(const Platform& platform);
    ~OnboardingWindow() override;

    // Centres the window, shows it in front and asks for the keyboard focus.
    void showCentred();
    void close();

    // AppWindow
    bool isVisible() const override;
    void showAndActivate() override;

    OnboardingModel& model() { return m_model; }
    QQuickView& view() { return *m_view; }

private:
    OnboardingModel m_model;
    std::unique_ptr<QQuickView> m_view;
};

} // namespace quorvel
