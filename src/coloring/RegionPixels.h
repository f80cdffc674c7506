#pragma once
#include <vector>

#include "coloring/PixelRun.h"

// The pixels of one region as grown from a seed: runs sorted by row then x, plus the seed
// itself when it was not free to claim (an outline pixel, or one an earlier seed took).
struct RegionPixels {
    std::vector<PixelRun> runs;
    int32_t sharedSeed = -1;  // pixel index, or -1
};
