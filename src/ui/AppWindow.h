#pragma once

namespace quorvel {

// A window the menu opens and brings back to the front.
class AppWindow {
public:
    AppWindow() = default;
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;
    virtual ~AppWindow() = default;

    virtual bool isVisible() const = 0;
    // Shows the window in front of the others and gives it the keyboard focus.
    virtual void showAndActivate() = 0;
};

} // namespace quorvel
