#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Image.h"
#include "platform/paint/PixelRect.h"

// A run of mask pixels on one row with one alpha; x1 is exclusive.
struct MaskSpan {
    int32_t x0 = 0;
    int32_t x1 = 0;
    uint8_t alpha = 0;
};

// The alpha mask of a painting surface, in the surface's own pixels: per row, the runs where the
// mask is not transparent. Painting and display look only inside these runs, so a stamp or a
// merge never visits a pixel the mask hides, and a binary mask costs one run per row and edge.
class MaskShape {
public:
    struct Run {
        int32_t y, x0, x1;  // x1 exclusive
        uint8_t alpha;
    };

    MaskShape() = default;

    // Samples `mask`'s alpha over a surface of width x height in texture coordinates 0..1
    // (nearest texel), so a mask of another size still spans the whole surface.
    static MaskShape FromImage(const Image& mask, int width, int height);
    // Runs sorted by row, then x, not overlapping. Runs are clipped to the surface; alpha 0 runs
    // are dropped.
    static MaskShape FromRuns(int width, int height, const std::vector<Run>& runs);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Bounds of the pixels the mask lets through; empty for a mask that hides everything.
    const PixelRect& Bounds() const { return _bounds; }
    std::span<const MaskSpan> Row(int y) const {
        if (y < 0 || y >= _height) return {};
        return {_spans.data() + _rowStart[y], _spans.data() + _rowStart[y + 1]};
    }
    uint8_t AlphaAt(int x, int y) const;
    size_t SpanCount() const { return _spans.size(); }
    size_t MemoryBytes() const { return _spans.capacity() * sizeof(MaskSpan) + _rowStart.capacity() * 4; }

private:
    void Seal(std::vector<int>& rowOf);

    int _width = 0;
    int _height = 0;
    PixelRect _bounds;
    std::vector<MaskSpan> _spans;
    std::vector<uint32_t> _rowStart;  // height + 1 entries
};
