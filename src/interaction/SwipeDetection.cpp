/*
 * Update stores where and when button 0 went down, and on release hands both points and the
 * elapsed time to Classify. A direction invokes its one matching event; a rejected gesture raises
 * nothing.
 */
#include "interaction/SwipeDetection.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"

void SwipeDetection::Reflect(ClassBuilder<SwipeDetection>& t) {
    t.Field("upSwipeEvent", &SwipeDetection::upSwipeEvent)
        .Field("downSwipeEvent", &SwipeDetection::downSwipeEvent)
        .Field("leftSwipeEvent", &SwipeDetection::leftSwipeEvent)
        .Field("rightSwipeEvent", &SwipeDetection::rightSwipeEvent);
}

std::optional<Direction> SwipeDetection::Classify(Vector2 down, Vector2 up, double seconds) {
    const float dx = up.x - down.x, dy = up.y - down.y;
    // Both limits are exclusive, so a movement of exactly 1 pixel is no swipe.
    if (std::sqrt(dx * dx + dy * dy) <= MinDistanceForSwipe || seconds <= MinDurationForSwipe)
        return std::nullopt;
    // The longer axis decides: from (100, 100) to (160, 70) dx is 60 and dy is -30, so the answer
    // is Right. Positive dy means Up.
    if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? Direction::Right : Direction::Left;
    return dy > 0 ? Direction::Up : Direction::Down;
}

void SwipeDetection::Update() {
    if (Input::GetMouseButtonDown(0)) {
        _fingerDownPosition = Input::MousePosition();
        // Kept as a double for the subtraction on release, since a float loses fine steps as the
        // running time grows.
        _downAt = Time::TimeD();
        _fingerDownTime = static_cast<float>(_downAt);
    }
    // A press and release in the same frame pass through both blocks with zero elapsed time, which
    // Classify rejects.
    if (!Input::GetMouseButtonUp(0)) return;
    _fingerUpPosition = Input::MousePosition();
    std::optional<Direction> d = Classify(_fingerDownPosition, _fingerUpPosition, Time::TimeD() - _downAt);
    if (!d) return;
    switch (*d) {
        case Direction::Up:
            upSwipeEvent.Invoke();
            break;
        case Direction::Down:
            downSwipeEvent.Invoke();
            break;
        case Direction::Left:
            leftSwipeEvent.Invoke();
            break;
        case Direction::Right:
            rightSwipeEvent.Invoke();
            break;
    }
}
