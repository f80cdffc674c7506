#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimationBindings.h"

// Keys of one property over a clip's time: numbers (1, 3 or 4 per key) or strings, linear
// between keys or stepped (held until the next key). Before the first key the curve holds the
// first value, after the last the last one.
struct AnimationCurve {
    enum class Interpolation { Linear, Stepped };

    std::vector<float> times;    // ascending
    std::vector<float> numbers;  // `width` per key
    std::vector<std::string> strings;
    int width = 1;
    Interpolation interpolation = Interpolation::Linear;

    size_t KeyCount() const { return times.size(); }
    // The key in force at `t` (the last one at or before it; 0 before the first).
    size_t KeyAt(float t) const;
    // `out` takes `width` numbers.
    void Evaluate(float t, float* out) const;
};
