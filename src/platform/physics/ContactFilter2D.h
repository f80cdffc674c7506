#pragma once
#include <limits>

// Which colliders a query or a touching test takes into account. The default filter takes every
// layer and depth but leaves trigger colliders out, the form overlap tests of dragged objects use;
// NoFilter() takes everything.
struct ContactFilter2D {
    bool useTriggers = false;
    bool useLayerMask = false;
    int layerMask = ~0;
    // Depth is the world z of the collider's object.
    bool useDepth = false;
    float minDepth = -std::numeric_limits<float>::infinity();
    float maxDepth = std::numeric_limits<float>::infinity();

    static ContactFilter2D NoFilter() {
        ContactFilter2D f;
        f.useTriggers = true;
        return f;
    }
    ContactFilter2D& SetLayerMask(int mask) {
        useLayerMask = true;
        layerMask = mask;
        return *this;
    }
    ContactFilter2D& SetDepth(float min, float max) {
        useDepth = true;
        minDepth = min;
        maxDepth = max;
        return *this;
    }
};
