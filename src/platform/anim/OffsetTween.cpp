/*
 * Plays punches and shakes as an offset added to a remembered start value. Startup reads that
 * value once, Render eases the progress and writes start plus Offset, and the derived classes
 * supply the offset's shape. A punch computes it from a formula, while a shake draws its turning
 * points at startup and interpolates between them. The swing count must therefore be set before
 * startup.
 */
#include "platform/anim/OffsetTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace tween_detail {

int SwingCount(int vibrato, float duration) {
    // The product is cut to a whole number: 10 per second over 0.5 s gives 5, and over 0.1 s the
    // result 1 is raised to 2. The upper bound also limits how many points a shake allocates.
    float n = static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.f);
    return std::clamp(static_cast<int>(n), 2, 10000);
}

void OffsetTween::Startup() {
    start = get();
}

void OffsetTween::Render(int, float u) {
    if (TargetLost()) return;
    // Overshooting curves would swing past the ends of the wobble; clamp instead.
    float e = std::clamp(Easing::Evaluate(ease, u, overshoot), 0.f, 1.f);
    // At the end the start value itself is written, with no offset arithmetic that could leave a
    // rounding error.
    if (e >= 1)
        set(start);
    else
        set(start + Offset(e));
}

// A sine under a falling line. With 2 swings, e = 0.25 gives 0.75 of the punch; e = 0.75 gives
// -0.25 of it, scaled by elasticity.
Vector3 PunchTween::Offset(float e) const {
    float s = std::sin(Mathf::PI * static_cast<float>(swings) * e);
    if (s < 0) s *= std::clamp(elasticity, 0.f, 1.f);
    return punch * ((1 - e) * s);
}

void ShakeTween::Startup() {
    OffsetTween::Startup();
    // The number of axes with strength decides below how a swing direction is built.
    const int axes = (strength.x != 0) + (strength.y != 0) + (strength.z != 0);
    const float spread = mode == ShakeRandomness::Harmonic ? randomness * 0.5f : randomness;
    _points.assign(static_cast<size_t>(swings) + 1, Vector3(0));
    float heading = Random::Range(0.f, 360.f);
    float stray = 0;
    const float firstSign = Random::Range(0, 2) ? 1.f : -1.f;
    // Points 0 and `swings` keep their zero, so the wobble leaves from and returns to the start.
    // With 4 swings the fade runs 0.75, 0.5, 0.25.
    for (int i = 1; i < swings; ++i) {
        // Each swing heads back the way it came, give or take `spread` degrees.
        if (mode == ShakeRandomness::Harmonic && i % 2 == 0)
            stray = -stray;
        else
            stray = Random::Range(-spread, spread);
        heading += 180 + stray;
        const float fade = fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.f;
        const float rad = heading * Mathf::Deg2Rad;
        Vector3 dir;
        if (axes <= 1) {
            // One axis: alternate sides; straying shortens the swing as its projection would.
            const float side = (i % 2 == 1 ? firstSign : -firstSign);
            const float len = std::cos(std::clamp(stray, -90.f, 90.f) * Mathf::Deg2Rad);
            dir = Vector3(side * len);
        } else if (axes == 2) {
            // Two axes share the circle, in x, y, z order.
            float c = std::cos(rad), s = std::sin(rad);
            if (strength.x == 0)
                dir = {0, c, s};
            else if (strength.y == 0)
                dir = {c, 0, s};
            else
                dir = {c, s, 0};
        } else {
            const float tilt = Random::Range(-spread, spread) * 0.5f * Mathf::Deg2Rad;
            dir = {std::cos(rad) * std::cos(tilt), std::sin(rad) * std::cos(tilt), std::sin(tilt)};
        }
        _points[static_cast<size_t>(i)] = dir * strength * fade;
    }
}

Vector3 ShakeTween::Offset(float e) const {
    if (_points.size() < 2) return Vector3(0);
    const float s = e * static_cast<float>(swings);
    // Capping the index at swings - 1 keeps i + 1 inside the array when e is 1; f is then 1 and
    // the last point results. With 4 swings, e = 0.6 lies 0.4 of the way from point 2 to point 3.
    const int i = std::clamp(static_cast<int>(s), 0, swings - 1);
    const float f = s - static_cast<float>(i);
    return _points[static_cast<size_t>(i)] +
           (_points[static_cast<size_t>(i) + 1] - _points[static_cast<size_t>(i)]) * f;
}

}  // namespace tween_detail
