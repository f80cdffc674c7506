#pragma once
#include <memory>

#include "platform/core/Image.h"
#include "platform/core/Math.h"

// The brush of a painting surface. `size` is the stamp's radius in sprite units (pixels divided by
// the surface's pixels per unit), so a fill whose size is the distance to a region's far corner
// covers the region. The texture's alpha is the stamp's shape, stretched over a square of side
// 2 * size and turned by `rotation` degrees; no texture means a round, anti-aliased tip.
struct PaintBrush {
    float size = 0.1f;
    Color color = Color::Black();
    std::shared_ptr<const Image> texture;
    float rotation = 0;
};
