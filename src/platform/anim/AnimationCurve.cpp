/*
 * Finds the key in force at a time by binary search and blends its numbers towards the next key.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

size_t AnimationCurve::KeyAt(float t) const {
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

void AnimationCurve::Evaluate(float t, float* out) const {
    const size_t n = times.size(), w = static_cast<size_t>(width);
    // Without a full set of numbers, as for a string curve, `out` is left untouched.
    if (n == 0 || numbers.size() < n * w) return;
    const size_t k = KeyAt(t);
    const float* a = &numbers[k * w];
    if (interpolation == Interpolation::Stepped || k + 1 >= n || t <= times[k]) {
        std::copy(a, a + w, out);
        return;
    }
    const float* b = &numbers[(k + 1) * w];
    const float span = times[k + 1] - times[k];
    // Keys at 0 and 0.5 give 0.25 at t = 0.125, so 1 to 1.2 yields 1.05.
    const float f = span > 0 ? (t - times[k]) / span : 1.f;
    for (size_t i = 0; i < w; ++i) out[i] = a[i] + (b[i] - a[i]) * f;
}
