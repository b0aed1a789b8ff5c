#include "popup/PanelPlacement.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace quorvel::placement {
namespace {

// One wide screen with a menu bar along its top.
const Screen kLaptop { { 0, 0, 1440, 900 }, { 0, 25, 1440, 875 } };
// A screen too short for the popup on either side of a caret in its middle.
const Screen kShort { { 0, 0, 800, 200 }, { 0, 0, 800, 200 } };
// A second screen to the right of the first, a bar along its top and a dock on its left.
const Screen kRight { { 1440, 0, 1920, 1080 }, { 1510, 25, 1850, 1055 } };

TEST(PanelPlacement, HeightCountsAtMostEightRows)
{
    struct Case {
        int results;
        double height;
    };
    for (const Case& c : { Case { 1, 100 }, Case { 3, 172 }, Case { 8, 352 }, Case { 10, 352 } })
        EXPECT_EQ(panelHeight(c.results), c.height) << c.results << " results";
}

TEST(PanelPlacement, AtTheCaret)
{
    struct Case {
        const char* name;
        Rect caret;
        std::vector<Screen> screens;
        Rect expected;
    };
    const Case cases[] = {
        { "below the caret, 4 points under it", { 500, 482, 2, 18 }, { kLaptop }, { 500, 504, 320, 172 } },
        { "moved left to the visible frame's right edge", { 1300, 482, 2, 18 }, { kLaptop }, { 1120, 504, 320, 172 } },
        { "above the caret when there is no room below", { 500, 782, 2, 18 }, { kLaptop }, { 500, 606, 320, 172 } },
        { "on a screen too short for it, its top kept inside", { 500, 82, 2, 18 }, { kShort }, { 480, 0, 320, 172 } },
        { "kept right of a dock on the left", { 1480, 400, 2, 18 }, { kLaptop, kRight }, { 1510, 422, 320, 172 } },
        { "clamped on the screen that holds the caret", { 3300, 400, 2, 18 }, { kLaptop, kRight },
            { 3040, 422, 320, 172 } },
        { "no screen at all: as computed", { 3300, -50, 2, 18 }, {}, { 3300, -28, 320, 172 } },
    };
    for (const Case& c : cases) {
        const ScreenLayout layout { c.screens, std::nullopt };
        EXPECT_EQ(placeAtCaret(panelHeight(3), c.caret, layout), c.expected) << c.name;
    }
}

TEST(PanelPlacement, AtThePointer)
{
    struct Case {
        const char* name;
        Point pointer;
        Rect expected;
    };
    const Case cases[] = {
        { "right of and below the pointer", { 600, 400 }, { 608, 408, 320, 172 } },
        { "left of the pointer near the right edge", { 1300, 400 }, { 972, 408, 320, 172 } },
        { "above the pointer near the bottom", { 600, 800 }, { 608, 608, 320, 172 } },
        { "both flips in the bottom-right corner", { 1400, 850 }, { 1072, 658, 320, 172 } },
    };
    for (const Case& c : cases) {
        const ScreenLayout layout { { kLaptop }, std::nullopt };
        EXPECT_EQ(placeAtPointer(panelHeight(3), c.pointer, layout), c.expected) << c.name;
    }
}

TEST(PanelPlacement, ScreenContainingExcludesTheMaximumEdges)
{
    const ScreenLayout layout { { kLaptop, kRight }, kRight };
    EXPECT_EQ(layout.screenContaining({ 0, 0 }), kLaptop);
    EXPECT_EQ(layout.screenContaining({ 1439.5, 899 }), kLaptop);
    EXPECT_EQ(layout.screenContaining({ 1440, 10 }), kRight) << "the first screen's maximum x lies outside it";
    EXPECT_EQ(layout.screenContaining({ 100, 900 }), kRight) << "outside every frame: the main screen";
    EXPECT_EQ((ScreenLayout { { kLaptop }, std::nullopt }).screenContaining({ -1, 0 }), std::nullopt);
}

TEST(PanelPlacement, FallsBackToTheMainScreenForClamping)
{
    // A caret reported outside every screen frame is clamped by the main screen's visible frame.
    const ScreenLayout layout { { kLaptop }, kLaptop };
    EXPECT_EQ(placeAtCaret(panelHeight(1), { 1500, 482, 2, 18 }, layout), (Rect { 1120, 504, 320, 100 }));
    // A caret 21,000 points below the screen still gets a popup on it.
    EXPECT_EQ(placeAtCaret(panelHeight(1), { 500, 21000, 2, 18 }, layout), (Rect { 500, 800, 320, 100 }));
}

} // namespace
} // namespace quorvel::placement
