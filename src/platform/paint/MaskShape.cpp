/*
 * Turns an alpha mask, given as an image or as a list of runs, into a compact table of horizontal
 * spans. Both builders append spans in row order to one shared array and record in _rowStart where
 * each row begins, so a row is the slice between two neighbouring entries. They also grow _bounds
 * from the same spans. FromRuns leaves the row table and the bounds to Seal, while AlphaAt
 * searches a finished row.
 */
#include "platform/paint/MaskShape.h"

#include <algorithm>

MaskShape MaskShape::FromImage(const Image& mask, int width, int height) {
    MaskShape shape;
    shape._width = std::max(width, 0);
    shape._height = std::max(height, 0);
    shape._rowStart.assign(shape._height + 1, 0);
    if (mask.Empty() || shape._width == 0 || shape._height == 0) return shape;

    if (mask.width == shape._width && mask.height == shape._height) {
        for (int y = 0; y < shape._height; ++y) {
            // An empty row gets the same start as the row after it, and the extra entry at _height
            // closes the last row.
            shape._rowStart[y] = static_cast<uint32_t>(shape._spans.size());
            const uint8_t* alpha = mask.At(0, y) + 3;
            for (int x = 0; x < shape._width;) {
                const uint8_t a = alpha[static_cast<size_t>(x) * 4];
                int end = x + 1;
                while (end < shape._width && alpha[static_cast<size_t>(end) * 4] == a) ++end;
                if (a != 0) {
                    shape._spans.push_back({x, end, a});
                    shape._bounds = shape._bounds.Union({x, y, end, y + 1});
                }
                x = end;
            }
        }
        shape._rowStart[shape._height] = static_cast<uint32_t>(shape._spans.size());
        return shape;
    }
    // Nearest texel of the pixel centre in 0..1 texture space.
    std::vector<int> column(shape._width);
    // The odd numerator 2x + 1 addresses the pixel's centre without fractions. With a mask 2 wide
    // and a surface 4 wide, x = 0..3 gives 2/8, 6/8, 10/8 and 14/8, so columns 0, 0, 1, 1. The
    // 64-bit product keeps large sizes from overflowing.
    for (int x = 0; x < shape._width; ++x)
        column[x] = static_cast<int>((2LL * x + 1) * mask.width / (2LL * shape._width));
    for (int y = 0; y < shape._height; ++y) {
        shape._rowStart[y] = static_cast<uint32_t>(shape._spans.size());
        const int my = static_cast<int>((2LL * y + 1) * mask.height / (2LL * shape._height));
        const uint8_t* row = mask.At(0, my) + 3;
        int x = 0;
        while (x < shape._width) {
            const uint8_t a = row[column[x] * 4];
            int end = x + 1;
            while (end < shape._width && row[column[end] * 4] == a) ++end;
            if (a != 0) {
                shape._spans.push_back({x, end, a});
                shape._bounds = shape._bounds.Union({x, y, end, y + 1});
            }
            x = end;
        }
    }
    shape._rowStart[shape._height] = static_cast<uint32_t>(shape._spans.size());
    return shape;
}

MaskShape MaskShape::FromRuns(int width, int height, const std::vector<Run>& runs) {
    MaskShape shape;
    shape._width = std::max(width, 0);
    shape._height = std::max(height, 0);
    shape._rowStart.assign(shape._height + 1, 0);
    shape._spans.reserve(runs.size());
    std::vector<int> rowOf;
    rowOf.reserve(runs.size());
    for (const Run& r : runs) {
        // A dropped run must add to neither array, because Seal pairs rowOf[i] with _spans[i].
        if (r.alpha == 0 || r.y < 0 || r.y >= shape._height) continue;
        const int x0 = std::max(r.x0, 0), x1 = std::min(r.x1, shape._width);
        if (x1 <= x0) continue;
        shape._spans.push_back({x0, x1, r.alpha});
        rowOf.push_back(r.y);
    }
    shape.Seal(rowOf);
    return shape;
}

void MaskShape::Seal(std::vector<int>& rowOf) {
    // rowOf is sorted (runs come row by row), so one pass fills the row table.
    size_t i = 0;
    for (int y = 0; y < _height; ++y) {
        _rowStart[y] = static_cast<uint32_t>(i);
        const size_t first = i;
        while (i < rowOf.size() && rowOf[i] == y) ++i;
        for (size_t k = first; k < i; ++k) _bounds = _bounds.Union({_spans[k].x0, y, _spans[k].x1, y + 1});
    }
    _rowStart[_height] = static_cast<uint32_t>(i);
    // Runs out of row order would be lost above; keep only what the table covers.
    _spans.resize(i);
}

uint8_t MaskShape::AlphaAt(int x, int y) const {
    const auto row = Row(y);
    // Finds the first span that ends beyond x, which may still start to the right of it. With
    // spans 2..5 and 8..9 (ends exclusive), x = 5 lands on the second, whose x0 is 8, so the
    // result is 0.
    auto it = std::upper_bound(row.begin(), row.end(), x, [](int v, const MaskSpan& s) { return v < s.x1; });
    return (it != row.end() && it->x0 <= x) ? it->alpha : 0;
}
