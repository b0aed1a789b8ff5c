#pragma once

// Rectangles and points passed between components, all in one convention: the X root
// window's, with the origin at the top-left corner of the desktop and y growing downwards,
// in device-independent pixels (the ones Qt places our windows in). A backend converts what
// its desktop reports once, where it reads it.

namespace quorvel {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    bool isZero() const { return x == 0 && y == 0 && width == 0 && height == 0; }
    // A point on the maximum x or maximum y edge lies outside.
    bool contains(Point p) const { return p.x >= x && p.x < maxX() && p.y >= y && p.y < maxY(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A run of positions in an element's text, as the element's toolkit counts them (see
// Accessibility.h).
struct TextRange {
    long long location = 0;
    long long length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

} // namespace quorvel
