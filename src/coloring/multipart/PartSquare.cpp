/*
 * Fits a power-of-two square around a region and cuts the region's mask out into it. Mask pixels
 * are picture pixels minus the square's corner, so a mask must be read with the same square it was
 * built with.
 */
#include "coloring/multipart/PartSquare.h"

#include <algorithm>
#include <cstring>

int PartSquare::NextPowerOfTwo(int n) {
    if (n <= 0) return 0;
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

PartSquare PartSquare::Of(const MaskData& region) {
    // Extents are corner differences, not pixel counts: columns 10 to 15 give 5, so (if the height
    // needs no more) size 8, centre 12 and corner 8.
    const int dx = region.TopRight.x - region.BottomLeft.x;
    const int dy = region.TopRight.y - region.BottomLeft.y;
    PartSquare s;
    s.size = std::max(1, std::max(NextPowerOfTwo(dx), NextPowerOfTwo(dy)));
    s.cx = region.BottomLeft.x + dx / 2;
    s.cy = region.BottomLeft.y + dy / 2;
    s.x0 = s.cx - s.size / 2;
    s.y0 = s.cy - s.size / 2;
    return s;
}

Image BuildPartMask(const RegionTable& table, int k, const PartSquare& square, const Image* saved) {
    Image mask(square.size, square.size, 0x00000000);
    // A saved picture of another size is ignored and the part comes out white.
    const bool useSaved = saved && saved->width == table.Width() && saved->height == table.Height();
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    ForEachRegionRun(table, k, [&](int y, int x0, int x1) {
        if (y < square.y0 || y - square.y0 >= square.size) return;
        const int from = std::max(x0, square.x0);
        const int to = std::min(x1, square.x0 + square.size - 1);
        for (int x = from; x <= to; ++x)
            std::memcpy(mask.At(x - square.x0, y - square.y0), useSaved ? saved->At(x, y) : kWhite, 4);
    });
    return mask;
}
