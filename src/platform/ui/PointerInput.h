#pragma once
#include "platform/core/Math.h"

// One finger (or the mouse, which stands in for one) as the event system reads it each frame.
struct PointerInput {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int pointerId = 0;
    Vector2 position{0, 0};  // screen pixels, origin at the lower-left corner
    Phase phase = Phase::Began;
};
