#pragma once
#include <cstdint>
#include <vector>

#include "coloring/RegionPixels.h"
#include "coloring/RegionTable.h"
#include "platform/core/Image.h"

// Finds the colourable regions of a line-art picture: 4-connected areas of white pixels (red
// byte above 50), in the order a scan from pixel 0 upwards first meets them. White and visited
// flags are one bit per pixel; regions come out as runs, found by labelling runs rather than
// growing pixel by pixel, with the same regions, order and bounds.
class ImageProcessor {
public:
    explicit ImageProcessor(const Image& texture);
    // Also finds every region of at least two pixels (AutoFindAllPixel).
    ImageProcessor(const Image& texture, RegionTable& result);

    // The region grown from one seed through white pixels not yet visited; the seed itself is
    // part of it whatever its colour. A seed off the picture gives an empty region and an error.
    RegionPixels FindContinuousPixels(int startX, int startY);
    // Every region of at least two pixels among the white pixels not yet visited; one-pixel
    // regions are dropped, and all their pixels end visited.
    RegionTable AutoFindAllPixel();

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsWhitePixel(int x, int y) const { return Bit(_white, x, y); }
    bool IsVisited(int x, int y) const { return Bit(_visited, x, y); }
    size_t MemoryBytes() const { return (_white.capacity() + _visited.capacity()) * sizeof(uint64_t); }

private:
    bool Bit(const std::vector<uint64_t>& bits, int x, int y) const {
        return x >= 0 && y >= 0 && x < _width && y < _height &&
               (bits[static_cast<size_t>(y) * _rowWords + (x >> 6)] >> (x & 63) & 1);
    }
    uint64_t Free(int y, int word) const {
        const size_t i = static_cast<size_t>(y) * _rowWords + word;
        return _white[i] & ~_visited[i];
    }
    bool IsFree(int x, int y) const { return Free(y, x >> 6) >> (x & 63) & 1; }
    int FreeRunStart(int x, int y) const;
    int FreeRunEnd(int x, int y) const;
    int NextFree(int x, int xLast, int y) const;
    void MarkVisited(int x0, int x1, int y);
    void FillFrom(int x, int y, std::vector<PixelRun>& out);

    int _width = 0;
    int _height = 0;
    int _rowWords = 0;  // 64-bit words per row; bits past the width stay clear
    std::vector<uint64_t> _white;
    std::vector<uint64_t> _visited;
};
