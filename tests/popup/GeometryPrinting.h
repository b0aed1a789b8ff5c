#pragma once

#include "platform/Geometry.h"

#include <ostream>

namespace quorvel {

// Readable failure messages for geometry values.
inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

inline void PrintTo(const Point& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

} // namespace quorvel
