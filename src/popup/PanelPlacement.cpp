#include "PanelPlacement.h"

#include <algorithm>

namespace quorvel::placement {

std::optional<Screen> ScreenLayout::screenContaining(Point point) const
{
    for (const Screen& screen : screens) {
        if (screen.frame.contains(point))
            return screen;
    }
    return mainScreen;
}

bool ScreenLayout::isOnAScreen(Point point) const
{
    return std::any_of(
        screens.begin(), screens.end(), [&](const Screen& screen) { return screen.frame.contains(point); });
}

namespace {
// Never off-screen: the frame is moved inside the visible frame, its top-left corner first
// where it does not fit at all.
Rect keptInside(const Rect& frame, const Rect& visible)
{
    const double x = std::max(visible.minX(), std::min(frame.x, visible.maxX() - frame.width));
    const double y = std::max(visible.minY(), std::min(frame.y, visible.maxY() - frame.height));
    return { x, y, frame.width, frame.height };
}
} // namespace

double panelHeight(int resultCount)
{
    return ExtraHeight + std::min(resultCount, MaxCountedRows) * RowHeight;
}

Rect placeAtCaret(double height, const Rect& caret, const ScreenLayout& layout)
{
    double x = caret.minX();
    double y = caret.maxY() + CaretGap;
    if (const std::optional<Screen> screen = layout.screenContaining({ caret.x, caret.y })) {
        const Rect& visible = screen->visibleFrame;
        if (visible.maxX() < x + PanelWidth)
            x = visible.maxX() - PanelWidth;
        if (x < visible.minX())
            x = visible.minX();
        if (visible.maxY() < y + height)
            y = caret.minY() - CaretGap - height;
        return keptInside({ x, y, PanelWidth, height }, visible);
    }
    return { x, y, PanelWidth, height };
}

Rect placeAtPointer(double height, Point pointer, const ScreenLayout& layout)
{
    double x = pointer.x + PointerOffset;
    double y = pointer.y + PointerOffset;
    if (const std::optional<Screen> screen = layout.screenContaining(pointer)) {
        const Rect& visible = screen->visibleFrame;
        if (visible.maxX() < x + PanelWidth)
            x = pointer.x - PanelWidth - PointerOffset;
        if (visible.maxY() < y + height)
            y = pointer.y - AbovePointer - height;
        return keptInside({ x, y, PanelWidth, height }, visible);
    }
    return { x, y, PanelWidth, height };
}

} // namespace quorvel::placement
