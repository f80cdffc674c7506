#pragma once
#include <functional>
#include <vector>

#include "platform/anim/TweenCore.h"
#include "platform/anim/TweenHandle.h"
#include "platform/core/Math.h"

namespace tween_detail {

// A wobble around the value the tween starts from, which it always ends on exactly: punches
// (a decaying swing along one direction) and shakes (random swings that may fade out).
class OffsetTween : public TweenCore {
public:
    std::function<Vector3()> get;
    std::function<void(const Vector3&)> set;
    Vector3 start{0};

    void Startup() override;
    void Render(int loop, float u) override;
    virtual Vector3 Offset(float e) const = 0;
};

class PunchTween : public OffsetTween {
public:
    Vector3 punch{0};
    int swings = 2;        // half oscillations over the whole tween
    float elasticity = 1;  // 0..1: how far each swing goes back past the start

    Vector3 Offset(float e) const override;
};

class ShakeTween : public OffsetTween {
public:
    Vector3 strength{0};
    int swings = 2;
    float randomness = 90;  // degrees a swing may stray from straight back
    bool fadeOut = true;
    ShakeRandomness mode = ShakeRandomness::Full;

    void Startup() override;  // draws the swings (core/Random, so a seed repeats them)
    Vector3 Offset(float e) const override;

private:
    std::vector<Vector3> _points;  // offsets at the swing turns; first and last are zero
};

// Swings of a punch or shake: vibrato per second over `duration`, at least two.
int SwingCount(int vibrato, float duration);

}  // namespace tween_detail
