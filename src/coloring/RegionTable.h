#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "coloring/MaskData.h"
#include "coloring/PixelRun.h"
#include "coloring/RegionPixels.h"

// Every region of one picture: per region its bounds and its pixels as runs, and a row index of
// all runs for the hit test. A few bytes per run replace a list and a hash set per pixel.
class RegionTable {
public:
    // A run in the row index: the columns x0..x1 of one row belong to `region`.
    struct RowRun {
        uint16_t x0, x1;
        int32_t region;
    };

    RegionTable() = default;
    RegionTable(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Count() const { return static_cast<int>(_masks.size()); }
    const MaskData& Mask(int k) const { return _masks[k]; }
    std::span<const PixelRun> Runs(int k) const {
        return {_runs.data() + _runStart[k], _runs.data() + _runStart[k + 1]};
    }

    // Appends a region grown from a seed. Its runs must not overlap any earlier region's runs
    // (its shared seed may). An empty region (a seed off the picture) keeps its index with
    // bounds (0, 0) and is never hit. Call BuildIndex after the last one.
    int Add(const RegionPixels& pixels);
    void BuildIndex();

    // The region that holds (x, y), if exactly one does; -1 when none does, when two do, or
    // when the point is off the picture.
    int OwnerAt(int x, int y) const;
    bool Holds(int k, int x, int y) const;

    // Bytes this table keeps for its regions.
    size_t MemoryBytes() const;

private:
    friend class ImageProcessor;

    int _width = 0;
    int _height = 0;
    std::vector<MaskData> _masks;
    std::vector<uint32_t> _runStart{0};  // Count() + 1 entries
    std::vector<PixelRun> _runs;         // grouped by region, each sorted by row then x
    std::vector<uint32_t> _rowStart;     // Height() + 1 entries into _rowRuns
    std::vector<RowRun> _rowRuns;        // all runs, by row then x, never overlapping
    struct Shared {
        int32_t pixel, region;
    };
    std::vector<Shared> _shared;  // seeds that may overlap, sorted by pixel
};
