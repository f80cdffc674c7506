/*
 * Intersects and joins pixel rectangles whose xMax and yMax lie one past the last pixel.
 */
#pragma once
#include <algorithm>

// A rectangle of whole pixels by its lower-left corner and size (row 0 is the bottom row).
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    // {0, 0, 4, 4} and {2, 2, 4, 4} share {2, 2, 2, 2}. Rectangles that only touch give the
    // all-zero one.
    RectInt Intersect(const RectInt& o) const {
        int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        int x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return x1 > x0 && y1 > y0 ? RectInt{x0, y0, x1 - x0, y1 - y0} : RectInt{};
    }
    // Empty rectangles are ignored, so their position cannot stretch the result.
    RectInt Union(const RectInt& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        return {x0, y0, std::max(xMax(), o.xMax()) - x0, std::max(yMax(), o.yMax()) - y0};
    }
    bool operator==(const RectInt&) const = default;
};
