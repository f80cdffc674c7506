#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Image.h"

// Icons come from the network, so they are checked before a decoder spends memory on them: the
// body must be a PNG or JPEG of at most MaxBytes whose header declares at most MaxSide pixels a
// side; anything else is refused with a log line naming `what`.
struct IconImage {
    static constexpr size_t MaxBytes = 4 * 1024 * 1024;
    static constexpr int MaxSide = 4096;
    static constexpr int Dimension = 256;  // the cached icons' size

    static std::optional<Image> Decode(const uint8_t* data, size_t size, const std::string& what);
    // Area-averaged when shrinking (a big icon keeps its detail instead of aliasing), bilinear
    // when growing.
    static Image Resize(const Image& source, int width, int height);
};
