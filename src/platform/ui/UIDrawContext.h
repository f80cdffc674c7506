#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawItem.h"

// What a graphic needs to draw itself in its canvas: the map from world points of the canvas to
// screen pixels, and how many screen pixels one canvas unit covers (text rasterises at that).
struct UIDrawContext {
    Matrix4x4 worldToScreen{1.f};
    float pixelsPerUnit = 1;
    float rootScale = 1;  // the canvas root's world scale, to tell a graphic's own scale apart

    // `item.rect` in the graphic's local units; `localToWorld` is the graphic's transform.
    void DrawQuad(DrawItem item, const Matrix4x4& localToWorld) const;
    // Triangles with positions in the graphic's local units.
    void DrawTriangles(std::vector<Vertex> vertices, const std::vector<uint32_t>& indices, DrawItem state,
                       const Matrix4x4& localToWorld) const;
    // The item as it goes to the renderer (screen space), for masks.
    DrawItem ToScreen(DrawItem item, const Matrix4x4& localToWorld) const;
};
