#pragma once
#include "platform/core/Math.h"
#include "platform/core/Random.h"

class Vector3Extension {
public:
    // Each coordinate drawn on its own from [min, max], both ends included.
    static Vector3 Random(Vector3 min, Vector3 max) {
        return {::Random::Range(min.x, max.x), ::Random::Range(min.y, max.y), ::Random::Range(min.z, max.z)};
    }
};
