#pragma once

#include "platform/Geometry.h"
#include "platform/Screens.h"

#include <optional>
#include <vector>

// Size and position of the popup panel, as pure computations on the screens, the caret and
// the pointer.
namespace quorvel::placement {

constexpr double PanelWidth = 320;
constexpr double RowHeight = 36;
constexpr int MaxCountedRows = 8;
constexpr double ExtraHeight = 64; // header, dividers and footer around the rows
constexpr double CaretGap = 4;
constexpr double PointerOffset = 8;
constexpr double AbovePointer = 20;

// The displays as placement sees them.
struct ScreenLayout {
    std::vector<Screen> screens; // primary first
    std::optional<Screen> mainScreen;

    // The first screen whose frame contains the point (its maximum edges excluded),
    // else the main screen, which may be absent.
    std::optional<Screen> screenContaining(Point point) const;
    // Whether some screen's frame contains the point: a caret that lies on none is no caret.
    bool isOnAScreen(Point point) const;
};

// 64 points plus 36 per result, counting at most eight results.
double panelHeight(int resultCount);

// Below the caret, moved left to stay inside the visible frame and flipped above the caret
// when there is no room below; never outside the visible frame of the caret's screen.
Rect placeAtCaret(double height, const Rect& caret, const ScreenLayout& layout);

// Below and to the right of the pointer, flipped to its left near the right edge and above
// it near the bottom; never outside the visible frame of the pointer's screen.
Rect placeAtPointer(double height, Point pointer, const ScreenLayout& layout);

} // namespace quorvel::placement
