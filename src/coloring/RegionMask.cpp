/*
 * Turns one region of a RegionTable into a rectangle, a painting mask, or pixels set or copied in
 * an image. The rectangle comes from the stored bounds; the rest walks the region's inclusive runs
 * plus its shared seed, one pixel kept apart from the runs. The two functions that write pixels
 * first compare image and table sizes, and an index outside the table selects nothing.
 */
#include "coloring/RegionMask.h"

#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace {

// The pixel loops below do not check coordinates again, so the sides must be equal and the buffer
// must hold four bytes per pixel.
bool Fits(const Image& img, const RegionTable& table) {
    return img.width == table.Width() && img.height == table.Height() &&
           img.pixels.size() >= static_cast<size_t>(img.width) * img.height * 4;
}

// Calls f(y, x0, x1) for each run of region k, the shared seed included, in row order.
template <class F>
void ForEachRun(const RegionTable& table, int k, F&& f) {
    if (k < 0 || k >= table.Count()) return;
    for (const PixelRun& r : table.Runs(k)) f(int(r.y), int(r.x0), int(r.x1));
    const int32_t seed = table.Mask(k).SharedSeed;
    // The seed comes last, whatever its row, as a run one pixel long: with width 10, seed 25 is
    // row 2, column 5.
    if (seed >= 0) f(seed / table.Width(), seed % table.Width(), seed % table.Width());
}

}  // namespace

PixelRect RegionBounds(const RegionTable& table, int k) {
    // Without the count test an empty region, whose corners are both (0, 0), would give a
    // one-pixel rectangle.
    if (k < 0 || k >= table.Count() || table.Mask(k).PixelCount == 0) return {};
    const MaskData& m = table.Mask(k);
    // The stored corners are inclusive and the far edges exclusive: columns 3 to 5 give 3 and 6.
    return {m.BottomLeft.x, m.BottomLeft.y, m.TopRight.x + 1, m.TopRight.y + 1};
}

std::shared_ptr<const MaskShape> RegionMaskShape(const RegionTable& table, int k) {
    std::vector<MaskShape::Run> runs;
    if (k >= 0 && k < table.Count()) {
        runs.reserve(table.Runs(k).size() + 1);
        for (const PixelRun& r : table.Runs(k)) runs.push_back({r.y, r.x0, r.x1 + 1, 255});
        const int32_t seed = table.Mask(k).SharedSeed;
        if (seed >= 0) {
            // The seed is never inside one of its own runs, so it slots in as a run of its own.
            const MaskShape::Run s{seed / table.Width(), seed % table.Width(), seed % table.Width() + 1, 255};
            // Inserting by row, then x0, keeps the runs in the order the table holds them.
            auto at = std::lower_bound(runs.begin(), runs.end(), s,
                                       [](const MaskShape::Run& a, const MaskShape::Run& b) {
                                           return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
                                       });
            runs.insert(at, s);
        }
    }
    return std::make_shared<MaskShape>(MaskShape::FromRuns(table.Width(), table.Height(), runs));
}

void WriteRegionPixels(Image& image, const RegionTable& table, int k, uint32_t rgba) {
    if (!Fits(image, table)) {
        LogSink::Error("region mask: image is " + std::to_string(image.width) + "x" +
                       std::to_string(image.height) + " but the picture is " + std::to_string(table.Width()) +
                       "x" + std::to_string(table.Height()));
        return;
    }
    // The highest byte goes first whatever the machine's byte order: 0xFF000080 is written as 255,
    // 0, 0, 128.
    const uint8_t px[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    ForEachRun(table, k, [&](int y, int x0, int x1) {
        uint8_t* d = image.At(x0, y);
        for (int x = x0; x <= x1; ++x, d += 4) std::memcpy(d, px, 4);
    });
}

bool CopyRegionPixels(Image& picture, const Image& painted, const RegionTable& table, int k) {
    if (!Fits(picture, table) || !Fits(painted, table)) {
        LogSink::Error("colouring merge: painted image is " + std::to_string(painted.width) + "x" +
                       std::to_string(painted.height) + " and the picture " + std::to_string(picture.width) +
                       "x" + std::to_string(picture.height) + ", regions are " +
                       std::to_string(table.Width()) + "x" + std::to_string(table.Height()) +
                       "; nothing merged");
        return false;
    }
    ForEachRun(table, k, [&](int y, int x0, int x1) {
        std::memcpy(picture.At(x0, y), painted.At(x0, y), static_cast<size_t>(x1 - x0 + 1) * 4);
    });
    // True means the sizes matched; an empty region or an index out of range also ends here, with
    // nothing copied.
    return true;
}
