#pragma once

#include "platform/Screens.h"

namespace quorvel::fake {

// One 1920 × 1080 screen with a 24-point panel along its top, the pointer in its middle,
// until a test says otherwise.
class FakeScreens final : public Screens {
public:
    FakeScreens()
        : m_screens { Screen { Rect { 0, 0, 1920, 1080 }, Rect { 0, 24, 1920, 1056 } } }
        , m_main(m_screens.front())
    {
    }

    // The primary screen first. The main screen becomes the first one (none for an empty list).
    void setScreens(std::vector<Screen> screens)
    {
        m_screens = std::move(screens);
        m_main = m_screens.empty() ? std::nullopt : std::optional<Screen>(m_screens.front());
    }
    void setMainScreen(std::optional<Screen> screen) { m_main = screen; }
    void setMouseLocation(Point location) { m_mouse = location; }

    std::vector<Screen> screens() override { return m_screens; }
    std::optional<Screen> mainScreen() override { return m_main; }
    Point mouseLocation() override { return m_mouse; }

private:
    std::vector<Screen> m_screens;
    std::optional<Screen> m_main;
    Point m_mouse { 960, 540 };
};

} // namespace quorvel::fake
