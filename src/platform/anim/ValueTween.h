#pragma once
#include <cmath>
#include <functional>

#include "platform/anim/TweenCore.h"
#include "platform/core/Math.h"

namespace tween_detail {

// Arithmetic the value tweens need, for every value type they take.
inline Color operator+(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color operator-(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color operator*(const Color& a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}

inline float WrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// From the value at start to `end` (or by `end`, when relative) through a getter and a setter.
template <class T>
class ValueTween : public TweenCore {
public:
    std::function<T()> get;
    std::function<void(const T&)> set;
    T start{}, end{}, change{};
    bool shortestAngles = false;  // Euler angles: each axis turns the short way round

    void Startup() override {
        start = get();
        if (relative) {
            change = end;
            end = start + change;
        } else {
            change = end - start;
            if (shortestAngles) WrapChange(change);
        }
    }

    void Render(int loop, float u) override {
        if (TargetLost()) return;
        const float e = Easing::Evaluate(ease, u, overshoot);
        if (loopType == LoopType::Incremental && loop > 0) {
            set(start + change * (static_cast<float>(loop) + e));
            return;
        }
        // The ends are written exactly, so that a tween ends on its value and not a rounding off.
        if (e == 1)
            set(shortestAngles && !relative ? start + change : end);
        else if (e == 0)
            set(start);
        else
            set(start + change * e);
    }

private:
    static void WrapChange(T& c) {
        if constexpr (std::is_same_v<T, float>)
            c = WrapDegrees(c);
        else if constexpr (std::is_same_v<T, Vector3>)
            c = {WrapDegrees(c.x), WrapDegrees(c.y), WrapDegrees(c.z)};
    }
};

}  // namespace tween_detail
