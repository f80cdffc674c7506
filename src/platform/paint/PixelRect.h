#pragma once
#include <algorithm>

// A rectangle of whole pixels, max edges exclusive. Empty when either side has no width, which
// makes "nothing changed" and "no bounds yet" the same value.
struct PixelRect {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    static PixelRect FromSize(int width, int height) { return {0, 0, width, height}; }
    bool Empty() const { return xMax <= xMin || yMax <= yMin; }
    int Width() const { return Empty() ? 0 : xMax - xMin; }
    int Height() const { return Empty() ? 0 : yMax - yMin; }
    bool Contains(int x, int y) const { return x >= xMin && x < xMax && y >= yMin && y < yMax; }

    PixelRect Intersect(const PixelRect& o) const {
        PixelRect r{std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax),
                    std::min(yMax, o.yMax)};
        return r.Empty() ? PixelRect{} : r;
    }
    PixelRect Union(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax),
                std::max(yMax, o.yMax)};
    }
    bool operator==(const PixelRect&) const = default;
};
