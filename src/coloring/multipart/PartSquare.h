#pragma once
#include <cstdint>

#include "coloring/MaskData.h"
#include "coloring/RegionTable.h"
#include "platform/core/Image.h"

// The square texture one region of a picture is cut out into: side S, the smallest power of
// two that spans the region's larger extent, centred on the region, with its lower-left
// corner at picture pixel (x0, y0). The corner may lie off the picture and the square may run
// past it.
struct PartSquare {
    int size = 1;
    int x0 = 0, y0 = 0;  // picture pixel of the square's pixel (0, 0)
    int cx = 0, cy = 0;  // the region's centre pixel

    // The smallest power of two >= n; 0 for 0.
    static int NextPowerOfTwo(int n);
    // A one-pixel region still gets a 1x1 square (never an empty texture).
    static PartSquare Of(const MaskData& region);

    // Whether picture pixel (x, y) lies inside the square on both axes.
    bool Holds(int x, int y) const { return x >= x0 && y >= y0 && x - x0 < size && y - y0 < size; }
};

// The part's mask: region k's pixels in opaque white, or in their colour of `saved` (a picture
// of the table's size) when given; transparent black elsewhere. Region pixels that fall outside
// the square on either axis are left out, never wrapped into the next row.
Image BuildPartMask(const RegionTable& table, int k, const PartSquare& square, const Image* saved);

// Calls f(y, x0, x1) for each run of region k (its shared seed included), in row order.
template <class F>
void ForEachRegionRun(const RegionTable& table, int k, F&& f) {
    if (k < 0 || k >= table.Count()) return;
    for (const PixelRun& r : table.Runs(k)) f(int(r.y), int(r.x0), int(r.x1));
    const int32_t seed = table.Mask(k).SharedSeed;
    if (seed >= 0) f(seed / table.Width(), seed % table.Width(), seed % table.Width());
}
