/*
 * Stores regions as runs grouped by region, then builds a second list ordered by row so that the
 * region under a point is found by binary search. Add appends masks, runs and shared seeds;
 * BuildIndex sorts what OwnerAt searches, so it must run again after a later Add. Holds searches
 * the region's own runs and does not need the index.
 */
#include "coloring/RegionTable.h"

#include <algorithm>
#include <climits>

// Clamping keeps coordinates within the 16-bit fields of a run. _height is declared before
// _rowStart, so the clamped value sizes it.
RegionTable::RegionTable(int width, int height)
    : _width(std::clamp(width, 0, kMaxPictureSide)),
      _height(std::clamp(height, 0, kMaxPictureSide)),
      _rowStart(_height + 1, 0) {}

int RegionTable::Add(const RegionPixels& pixels) {
    MaskData m;
    m.MaskIndex = Count();
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const PixelRun& r : pixels.runs) {
        minX = std::min<int>(minX, r.x0), maxX = std::max<int>(maxX, r.x1);
        minY = std::min<int>(minY, r.y), maxY = std::max<int>(maxY, r.y);
        m.PixelCount += r.x1 - r.x0 + 1;
    }
    // The shared seed is not among the runs, so the bounds and the count take it in here. The
    // divisor is at least 1, which keeps a table of width 0 from dividing by zero.
    if (pixels.sharedSeed >= 0) {
        const int x = pixels.sharedSeed % std::max(_width, 1), y = pixels.sharedSeed / std::max(_width, 1);
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
        maxY = std::max(maxY, y);
        m.PixelCount += 1;
        m.SharedSeed = pixels.sharedSeed;
        _shared.push_back({pixels.sharedSeed, m.MaskIndex});
    }
    if (m.PixelCount > 0) m.BottomLeft = {minX, minY}, m.TopRight = {maxX, maxY};
    _masks.push_back(m);
    _runs.insert(_runs.end(), pixels.runs.begin(), pixels.runs.end());
    // _runStart begins with a single 0, so this entry is both the end of this region and the start
    // of the next; an empty region repeats the previous value.
    _runStart.push_back(static_cast<uint32_t>(_runs.size()));
    return m.MaskIndex;
}

void RegionTable::BuildIndex() {
    // Counting sort by row; within a row the runs of different regions still need ordering.
    _rowStart.assign(_height + 1, 0);
    // Counting one slot late makes the running sum below give each row's start: rows with 2, 0 and
    // 3 runs end as 0, 2, 2, 5.
    for (const PixelRun& r : _runs) ++_rowStart[r.y + 1];
    for (int y = 0; y < _height; ++y) _rowStart[y + 1] += _rowStart[y];
    _rowRuns.assign(_runs.size(), {});
    // The write positions advance in a copy, because _rowStart must keep the starts.
    std::vector<uint32_t> fill(_rowStart.begin(), _rowStart.end() - 1);
    for (int k = 0; k < Count(); ++k)
        for (const PixelRun& r : Runs(k)) _rowRuns[fill[r.y]++] = {r.x0, r.x1, k};
    for (int y = 0; y < _height; ++y)
        std::sort(_rowRuns.begin() + _rowStart[y], _rowRuns.begin() + _rowStart[y + 1],
                  [](const RowRun& a, const RowRun& b) { return a.x0 < b.x0; });
    std::sort(_shared.begin(), _shared.end(), [](const Shared& a, const Shared& b) {
        return a.pixel != b.pixel ? a.pixel < b.pixel : a.region < b.region;
    });
}

int RegionTable::OwnerAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height || _rowStart.size() != size_t(_height) + 1) return -1;
    int owner = -1, owners = 0;
    const RowRun* first = _rowRuns.data() + _rowStart[y];
    const RowRun* last = _rowRuns.data() + _rowStart[y + 1];
    // Runs of a row never overlap, so only the last one starting at or before x can hold it.
    const RowRun* it = std::upper_bound(first, last, x, [](int v, const RowRun& r) { return v < r.x0; });
    if (it != first && (it - 1)->x1 >= x) owner = (it - 1)->region, owners = 1;
    if (!_shared.empty()) {
        const int32_t pixel = x + y * _width;
        auto s = std::lower_bound(_shared.begin(), _shared.end(), pixel,
                                  [](const Shared& e, int32_t p) { return e.pixel < p; });
        // A seed of a second region on this pixel raises the count to two, and the answer becomes
        // -1.
        for (; s != _shared.end() && s->pixel == pixel; ++s)
            if (s->region != owner) owner = s->region, ++owners;
    }
    return owners == 1 ? owner : -1;
}

bool RegionTable::Holds(int k, int x, int y) const {
    if (k < 0 || k >= Count() || x < 0 || y < 0 || x >= _width || y >= _height) return false;
    const MaskData& m = _masks[k];
    if (m.SharedSeed >= 0 && m.SharedSeed == x + y * _width) return true;
    const auto runs = Runs(k);
    // A run ending left of x counts as smaller, so the search stops at the first run ending at or
    // after x. With runs 2-4 and 8-9 in the row, x = 6 stops at 8-9 and the final check rejects
    // it.
    auto it = std::lower_bound(
        runs.begin(), runs.end(), PixelRun{uint16_t(y), uint16_t(x), uint16_t(x)},
        [](const PixelRun& a, const PixelRun& b) { return a.y != b.y ? a.y < b.y : a.x1 < b.x0; });
    return it != runs.end() && it->y == y && it->x0 <= x && x <= it->x1;
}

size_t RegionTable::MemoryBytes() const {
    return sizeof(*this) + _masks.capacity() * sizeof(MaskData) + _runStart.capacity() * 4 +
           _runs.capacity() * sizeof(PixelRun) + _rowStart.capacity() * 4 +
           _rowRuns.capacity() * sizeof(RowRun) + _shared.capacity() * sizeof(Shared);
}
