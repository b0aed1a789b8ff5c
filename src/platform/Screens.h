#pragma once

#include "Geometry.h"

#include <optional>
#include <vector>

namespace quorvel {

// A display. The visible frame leaves out panels and docks.
struct Screen {
    Rect frame;
    Rect visibleFrame;
    friend bool operator==(const Screen&, const Screen&) = default;
};

class Screens {
public:
    Screens() = default;
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;
    virtual ~Screens() = default;

    // The primary display first.
    virtual std::vector<Screen> screens() = 0;
    // The screen with the focused window, or absent.
    virtual std::optional<Screen> mainScreen() = 0;
    // The pointer.
    virtual Point mouseLocation() = 0;
};

} // namespace quorvel
