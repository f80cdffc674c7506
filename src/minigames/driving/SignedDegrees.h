#pragma once
#include <cmath>

// An angle in degrees brought into [-180, 180): a slight nose-down tilt that a transform reads
// back as 350 degrees is -10 here, before anything is added to it or clamped.
inline float SignedDegrees(float degrees) {
    float a = std::fmod(degrees, 360.f);
    if (a < 0) a += 360;
    return a >= 180 ? a - 360 : a;
}
