#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

// Triangles for a command list: positions, one set of texture coordinates, vertex colours and
// 16-bit indices (three per triangle). Missing uv or colours read as (0, 0) and white.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint16_t> indices;

    void Clear() {
        vertices.clear();
        uv.clear();
        colors.clear();
        indices.clear();
    }
};
