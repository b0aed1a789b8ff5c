#pragma once

#include "platform/Screens.h"

namespace quorvel {

// Qt's screens and pointer, in Qt's own device-independent pixels, which are the ones every
// rectangle between components is in.
class QtScreens final : public Screens {
public:
    std::vector<Screen> screens() override;
    std::optional<Screen> mainScreen() override;
    Point mouseLocation() override;

    // A rectangle in the X server's pixels (what AT-SPI, IBus and the window manager
    // report), in Qt's device-independent pixels: divided by Qt's own scale factor
    // (QT_SCALE_FACTOR, or the one it took from the screen).
    static Rect fromDevicePixels(const Rect& rect);
};

} // namespace quorvel
