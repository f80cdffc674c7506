#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/render/DrawItem.h"

// Renderer-internal: the vertices of a DrawItem in its draw mode (simple quad, nine-slice,
// tiled), transformed into the item's space. `remapMainTexture` makes uv run 0..1 across the
// quad (a material's own _MainTex replaces the sprite's region).
namespace SpriteGeometry {
struct Counts {
    size_t vertices = 0, indices = 0;
};
Counts Count(const DrawItem& item);
void Write(const DrawItem& item, bool remapMainTexture, Vertex* vertices, uint32_t* indices, uint32_t base);
void PackColor(const Color& c, uint8_t out[4]);
}  // namespace SpriteGeometry
