#pragma once

#include "platform/Screens.h"

#include <QRect>

namespace quorvel {

// Qt's screens and pointer, turned into bottom-left-origin coordinates with the height of
// the first screen (Qt's primary screen), as every rectangle between components is.
class QtScreens final : public Screens {
public:
    std::vector<Screen> screens() override;
    std::optional<Screen> mainScreen() override;
    Point mouseLocation() override;

    // A top-left-origin rectangle flipped about a first screen of this height.
    static Rect flipped(const QRect& rect, double firstScreenHeight);
};

} // namespace quorvel
