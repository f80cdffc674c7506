#pragma once
#include <cstdint>

#include "platform/core/Math.h"

struct Vector2Int {
    int x = 0;
    int y = 0;
    bool operator==(const Vector2Int&) const = default;
};

// One colourable region: its index in discovery order and its bounds (smallest and largest x
// and y of its pixels). The pixels themselves live in the RegionTable as runs.
struct MaskData {
    int32_t MaskIndex = 0;
    Vector2Int BottomLeft;
    Vector2Int TopRight;
    int64_t PixelCount = 0;
    // A seed pixel (index x + y * width) that need not be white or may lie in another region
    // already; -1 when there is none. Only regions grown from seed points have one.
    int32_t SharedSeed = -1;
};
