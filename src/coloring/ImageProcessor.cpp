/*
 * Finds the connected white areas of a picture, with pixels joined through their sides and not
 * their corners. The constructor packs the picture into rows of 64-bit words, one bit per pixel,
 * so that runs of pixels are found a word at a time. From there one region can be grown from a
 * seed with FindContinuousPixels, or the whole picture can be labelled at once by
 * AutoFindAllPixel. Both take only free pixels and mark what they take in _visited, so the result
 * of a call depends on the calls before it.
 */
#include "coloring/ImageProcessor.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <string>

#include "platform/core/Log.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Bit i is set when pixel i of the sixteen at p is white: its red byte is above 50 (50 itself
// is outline). Green, blue and alpha do not count.
inline uint64_t WhiteBits16(const uint8_t* p) {
#ifdef __SSE2__
    // Red is the lowest byte of each 32-bit pixel. Masked values are at most 255, so the two
    // packing steps narrow them to bytes without saturating and keep the pixel order.
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lowByte);
    const __m128i b = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), lowByte);
    const __m128i c = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32)), lowByte);
    const __m128i d = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48)), lowByte);
    const __m128i red = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    // max(red, 51) == red is an unsigned red >= 51, which is the same as red > 50.
    const __m128i white = _mm_cmpeq_epi8(_mm_max_epu8(red, _mm_set1_epi8(51)), red);
    return static_cast<uint32_t>(_mm_movemask_epi8(white));
#else
    uint64_t bits = 0;
    for (int i = 0; i < 16; ++i) bits |= uint64_t(p[i * 4] > 50) << i;
    return bits;
#endif
}

// The argument must be 0 to 63, as a shift by 64 is undefined; callers mask with 63 or pass a bit
// position found in a nonzero word.
inline uint64_t BitsFrom(int bit) {
    return ~0ull << bit;
}  // bit..63
inline uint64_t BitsUpTo(int bit) {
    // Bit 63 is handled apart because it would need a shift by 64.
    return bit >= 63 ? ~0ull : (1ull << (bit + 1)) - 1;
}  // 0..bit

}  // namespace

ImageProcessor::ImageProcessor(const Image& texture) {
    if (texture.Empty()) return;
    // Runs store their coordinates as uint16_t, so kMaxPictureSide must not go above 65536.
    if (texture.width > kMaxPictureSide || texture.height > kMaxPictureSide) {
        LogSink::Error("colouring picture of " + std::to_string(texture.width) + "x" +
                       std::to_string(texture.height) + " exceeds " + std::to_string(kMaxPictureSide) +
                       " pixels a side; no regions");
        return;
    }
    if (texture.pixels.size() < static_cast<size_t>(texture.width) * texture.height * 4) {
        LogSink::Error("colouring picture of " + std::to_string(texture.width) + "x" +
                       std::to_string(texture.height) + " holds too few pixels; no regions");
        return;
    }
    _width = texture.width;
    _height = texture.height;
    // Rounded up to whole words: a width of 70 gives 2. Bits past the width stay zero in _white,
    // and the run searches rely on that to stop at the right edge.
    _rowWords = (_width + 63) / 64;
    _white.assign(static_cast<size_t>(_rowWords) * _height, 0);
    _visited.assign(_white.size(), 0);
    for (int y = 0; y < _height; ++y) {
        const uint8_t* row = texture.At(0, y);
        uint64_t* bits = &_white[static_cast<size_t>(y) * _rowWords];
        int x = 0;
        for (; x + 64 <= _width; x += 64) {
            const uint8_t* p = row + static_cast<size_t>(x) * 4;
            bits[x >> 6] = WhiteBits16(p) | WhiteBits16(p + 64) << 16 | WhiteBits16(p + 128) << 32 |
                           WhiteBits16(p + 192) << 48;
        }
        // The last width mod 64 pixels are tested singly, so that nothing is read beyond the row.
        for (; x < _width; ++x)
            if (row[static_cast<size_t>(x) * 4] > 50) bits[x >> 6] |= 1ull << (x & 63);
    }
}

ImageProcessor::ImageProcessor(const Image& texture, RegionTable& result) : ImageProcessor(texture) {
    result = AutoFindAllPixel();
}

// Expects a free pixel at (x, y) and looks left for the nearest blocked one; the run starts just
// after it. From x = 70 with pixel 61 blocked and 62 to 70 free, word 1 shows nothing, word 0
// gives 61, and the result is 62.
int ImageProcessor::FreeRunStart(int x, int y) const {
    int j = x >> 6;
    uint64_t blocked = ~Free(y, j) & BitsUpTo(x & 63);
    while (!blocked) {
        if (--j < 0) return 0;
        blocked = ~Free(y, j);
    }
    return j * 64 + (63 - std::countl_zero(blocked)) + 1;
}

// The mirror of FreeRunStart. In a row 70 wide, the first unused bit, 6 of word 1, counts as
// blocked and gives 64 + 6 - 1 = 69; only a width that fills its last word leaves through the
// return inside the loop.
int ImageProcessor::FreeRunEnd(int x, int y) const {
    int j = x >> 6;
    uint64_t blocked = ~Free(y, j) & BitsFrom(x & 63);
    while (!blocked) {
        if (++j >= _rowWords) return _width - 1;
        blocked = ~Free(y, j);
    }
    return j * 64 + std::countr_zero(blocked) - 1;
}

// Returns the first free column from x to xLast, or -1. The clamping lets callers pass a range
// that reaches over the picture's edge or is already used up.
int ImageProcessor::NextFree(int x, int xLast, int y) const {
    x = std::max(x, 0);
    xLast = std::min(xLast, _width - 1);
    if (x > xLast) return -1;
    int j = x >> 6;
    uint64_t bits = Free(y, j) & BitsFrom(x & 63);
    while (!bits) {
        if (++j > (xLast >> 6)) return -1;
        bits = Free(y, j);
    }
    const int found = j * 64 + std::countr_zero(bits);
    // The last word may also hold free bits beyond xLast, which do not count.
    return found <= xLast ? found : -1;
}

void ImageProcessor::MarkVisited(int x0, int x1, int y) {
    uint64_t* row = &_visited[static_cast<size_t>(y) * _rowWords];
    const int j0 = x0 >> 6, j1 = x1 >> 6;
    if (j0 == j1) {
        row[j0] |= BitsFrom(x0 & 63) & BitsUpTo(x1 & 63);
        return;
    }
    row[j0] |= BitsFrom(x0 & 63);
    for (int j = j0 + 1; j < j1; ++j) row[j] = ~0ull;
    row[j1] |= BitsUpTo(x1 & 63);
}

void ImageProcessor::FillFrom(int x, int y, std::vector<PixelRun>& out) {
    // Scanline fill: each run found looks on in its own direction over its whole width, and back
    // only where it reaches past the run it was found from.
    struct Pending {
        // A stretch of row y still to be searched, reached by moving in direction dir from a run
        // above or below it.
        int y, x0, x1, dir;
    };
    std::vector<Pending> pending;
    // A run is marked as soon as it is found, so no other pending stretch can find it again; this
    // is also what makes the fill end.
    auto claim = [&](int r0, int r1, int ry) {
        MarkVisited(r0, r1, ry);
        out.push_back({static_cast<uint16_t>(ry), static_cast<uint16_t>(r0), static_cast<uint16_t>(r1)});
    };
    const int a = FreeRunStart(x, y), b = FreeRunEnd(x, y);
    claim(a, b, y);
    pending.push_back({y + 1, a, b, +1});
    pending.push_back({y - 1, a, b, -1});
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        if (p.y < 0 || p.y >= _height) continue;
        for (int cx = NextFree(p.x0, p.x1, p.y); cx >= 0; cx = NextFree(cx, p.x1, p.y)) {
            const int r0 = FreeRunStart(cx, p.y), r1 = FreeRunEnd(cx, p.y);
            claim(r0, r1, p.y);
            pending.push_back({p.y + p.dir, r0, r1, p.dir});
            // Say run 10..20 on row 5 led up to row 6, where run 4..25 is found. Row 7 is searched
            // over 4..25, and row 5 only over 4..9 and 21..25, since 10..20 is where the search
            // came from.
            if (r0 < p.x0) pending.push_back({p.y - p.dir, r0, p.x0 - 1, -p.dir});
            if (r1 > p.x1) pending.push_back({p.y - p.dir, p.x1 + 1, r1, -p.dir});
            cx = r1 + 1;
        }
    }
}

RegionPixels ImageProcessor::FindContinuousPixels(int startX, int startY) {
    RegionPixels out;
    if (startX < 0 || startY < 0 || startX >= _width || startY >= _height) {
        LogSink::Error("colouring seed point (" + std::to_string(startX) + ", " + std::to_string(startY) +
                       ") lies outside the " + std::to_string(_width) + "x" + std::to_string(_height) +
                       " picture; its region is empty");
        return out;
    }
    // A seed in an area taken by an earlier call is no longer free, so it goes the other way and
    // does not bring that area's runs back.
    if (IsFree(startX, startY)) {
        FillFrom(startX, startY, out.runs);
    } else {
        // The seed belongs to its region whatever it is; growth goes on from its free neighbours
        // in the order left, right, below, above.
        MarkVisited(startX, startX, startY);
        // The seed is kept as a pixel index, x + y * width, and not as a run: (5, 2) in a picture
        // 100 wide is 205.
        out.sharedSeed = startX + startY * _width;
        const int nx[4] = {startX - 1, startX + 1, startX, startX};
        const int ny[4] = {startY, startY, startY - 1, startY + 1};
        // Each neighbour is tested only when its turn comes, because the fill from an earlier one
        // may have taken it already. Areas that meet only at the seed end up in one result.
        for (int i = 0; i < 4; ++i)
            if (nx[i] >= 0 && ny[i] >= 0 && nx[i] < _width && ny[i] < _height && IsFree(nx[i], ny[i]))
                FillFrom(nx[i], ny[i], out.runs);
    }
    // The fill finds runs in the order of its stack; callers get them by row, then from left to
    // right.
    std::sort(out.runs.begin(), out.runs.end(),
              [](const PixelRun& p, const PixelRun& q) { return p.y != q.y ? p.y < q.y : p.x0 < q.x0; });
    return out;
}

RegionTable ImageProcessor::AutoFindAllPixel() {
    RegionTable table(_width, _height);
    if (_width == 0 || _height == 0) return table;

    // 1. Runs of free pixels, row by row: this is scan order.
    std::vector<PixelRun> runs;
    runs.reserve(static_cast<size_t>(_height) * 16);
    // Row y owns runs rowStart[y] up to, but not including, rowStart[y + 1]; the extra entry
    // closes the last row.
    std::vector<uint32_t> rowStart(_height + 1);
    for (int y = 0; y < _height; ++y) {
        rowStart[y] = static_cast<uint32_t>(runs.size());
        for (int j = 0; j < _rowWords; ++j) {
            uint64_t bits = Free(y, j);
            while (bits) {
                const int start = j * 64 + std::countr_zero(bits);
                // A run that fills its word to the end is followed into the next words. This moves
                // the outer loop's own j, so the scan resumes in the word where the run stopped:
                // with pixels 60 to 66 free, start is 60, j becomes 1 and end is 67.
                uint64_t blocked = ~bits & BitsFrom(start & 63);
                while (!blocked && j + 1 < _rowWords) blocked = ~(bits = Free(y, ++j));
                int end;  // exclusive
                if (!blocked) {
                    end = _width;
                    bits = 0;
                } else {
                    const int e = std::countr_zero(blocked);
                    end = j * 64 + e;
                    // Drops the run just found, so the inner loop goes on to the next one in this
                    // word.
                    bits &= BitsFrom(e);
                }
                runs.push_back(
                    {static_cast<uint16_t>(y), static_cast<uint16_t>(start), static_cast<uint16_t>(end - 1)});
            }
        }
    }
    rowStart[_height] = static_cast<uint32_t>(runs.size());
    const uint32_t runCount = static_cast<uint32_t>(runs.size());

    // 2. Runs that share a column on neighbouring rows join. The lower index always becomes the
    //    root, so a region's root is its first run in scan order.
    std::vector<uint32_t> link(runCount);
    for (uint32_t i = 0; i < runCount; ++i) link[i] = i;
    // Shortens the chain on the way to the root by pointing each visited run at its grandparent.
    // Links still only point to the same or a lower index, which step 3 needs.
    auto find = [&](uint32_t a) {
        while (link[a] != a) a = link[a] = link[link[a]];
        return a;
    };
    for (int y = 1; y < _height; ++y) {
        uint32_t i = rowStart[y - 1], j = rowStart[y];
        const uint32_t iEnd = rowStart[y], jEnd = rowStart[y + 1];
        while (i < iEnd && j < jEnd) {
            const PixelRun& below = runs[i];
            const PixelRun& here = runs[j];
            if (below.x1 < here.x0) {
                ++i;
            } else if (here.x1 < below.x0) {
                ++j;
            } else {
                const uint32_t a = find(i), b = find(j);
                if (a < b)
                    link[b] = a;
                else if (b < a)
                    link[a] = b;
                // The run that ends first is finished, while the other may touch more. With 0..9
                // below and 3..5 and 7..12 here, 0..9 joins both before i moves on.
                if (below.x1 < here.x1)
                    ++i;
                else
                    ++j;
            }
        }
    }

    // 3. Number the regions in order of their roots; link[] becomes the label of each run (a
    //    run's link always points to an earlier run, already labelled).
    struct Stats {
        int64_t pixels = 0;
        uint32_t runs = 0;
        int minX = INT_MAX, maxX = INT_MIN, minY = 0, maxY = 0;
    };
    std::vector<Stats> stats;
    for (uint32_t r = 0; r < runCount; ++r) {
        const PixelRun& run = runs[r];
        if (link[r] == r) {
            link[r] = static_cast<uint32_t>(stats.size());
            stats.push_back({});
            // Runs come in row order, so the root's row is the lowest, and the last run seen sets
            // maxY.
            stats.back().minY = run.y;
        } else {
            link[r] = link[link[r]];
        }
        Stats& s = stats[link[r]];
        s.pixels += run.x1 - run.x0 + 1;
        ++s.runs;
        s.minX = std::min<int>(s.minX, run.x0);
        s.maxX = std::max<int>(s.maxX, run.x1);
        s.maxY = run.y;
    }

    // 4. One-pixel regions are dropped; the rest keep their order.
    std::vector<int32_t> final(stats.size(), -1);
    table._masks.reserve(stats.size());
    for (size_t k = 0; k < stats.size(); ++k) {
        if (stats[k].pixels < 2) continue;
        final[k] = table.Count();
        MaskData m;
        m.MaskIndex = table.Count();
        m.BottomLeft = {stats[k].minX, stats[k].minY};
        m.TopRight = {stats[k].maxX, stats[k].maxY};
        m.PixelCount = stats[k].pixels;
        table._masks.push_back(m);
        // A running total, so region k owns _runs from _runStart[k] to _runStart[k + 1]: run
        // counts of 4 and 2 on top of a first entry of 0 give 0, 4, 6.
        table._runStart.push_back(table._runStart.back() + stats[k].runs);
    }
    table._runs.resize(table._runStart.back());
    table._rowRuns.resize(table._runStart.back());
    // The next place to write for each region. One pass in scan order then groups the runs by
    // region and keeps them in scan order within each.
    std::vector<uint32_t> cursor(table._runStart.begin(), table._runStart.end() - 1);
    table._rowStart.assign(_height + 1, 0);
    uint32_t kept = 0;
    for (int y = 0; y < _height; ++y) {
        table._rowStart[y] = kept;
        for (uint32_t r = rowStart[y]; r < rowStart[y + 1]; ++r) {
            const int32_t k = final[link[r]];
            if (k < 0) continue;
            table._runs[cursor[k]++] = runs[r];
            // The same runs again, ordered by row and column and tagged with their region, so that
            // a pixel's region can be looked up through its row.
            table._rowRuns[kept++] = {runs[r].x0, runs[r].x1, k};
        }
    }
    table._rowStart[_height] = kept;

    // Every white pixel now counts as taken, dropped single pixels included, so a later
    // FindContinuousPixels on this object gets no runs, only its seed.
    for (size_t i = 0; i < _visited.size(); ++i) _visited[i] |= _white[i];
    return table;
}
