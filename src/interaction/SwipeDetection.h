#pragma once
#include <optional>

#include "interaction/Direction.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

// Watches the primary pointer anywhere on the screen (over UI too) and reports a swipe when it
// is lifted far enough from, and long enough after, where it went down.
class SwipeDetection : public Component {
public:
    Vector2 _fingerDownPosition{0, 0};
    Vector2 _fingerUpPosition{0, 0};
    float _fingerDownTime = 0;
    static constexpr float MinDistanceForSwipe = 1.0f;  // pixels
    static constexpr float MinDurationForSwipe = 0.1f;  // seconds
    ::Event<> upSwipeEvent;
    ::Event<> downSwipeEvent;
    ::Event<> leftSwipeEvent;
    ::Event<> rightSwipeEvent;

    void Update() override;

    // The swipe a press and release make, if any. Equal |dx| and |dy| count as vertical.
    static std::optional<Direction> Classify(Vector2 down, Vector2 up, double seconds);

    static void Reflect(ClassBuilder<SwipeDetection>& t);

private:
    double _downAt = 0;
};
