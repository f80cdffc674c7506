#pragma once
#include "platform/core/Math.h"

// An axis-aligned box in world space, by centre and size.
struct Bounds {
    Vector3 center{0.f};
    Vector3 size{0.f};

    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }
    bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    // Grows to include p (a box of size 0 at the first point).
    static Bounds FromPoints(const Vector3* points, size_t count) {
        if (count == 0) return {};
        Vector3 lo = points[0], hi = points[0];
        for (size_t i = 1; i < count; ++i) lo = glm::min(lo, points[i]), hi = glm::max(hi, points[i]);
        return {(lo + hi) * 0.5f, hi - lo};
    }
};
