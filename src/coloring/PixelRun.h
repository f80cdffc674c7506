#pragma once
#include <cstdint>

// A horizontal run of region pixels, both ends inclusive. Pictures are at most 65535 pixels on a
// side, which keeps a run at six bytes.
struct PixelRun {
    uint16_t y = 0;
    uint16_t x0 = 0;
    uint16_t x1 = 0;
    bool operator==(const PixelRun&) const = default;
};

constexpr int kMaxPictureSide = 65535;
