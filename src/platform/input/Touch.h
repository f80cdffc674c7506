#pragma once
#include "platform/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as the current frame sees it. Positions are in screen pixels with the origin at the
// bottom-left corner (y grows upwards), the same space as the camera's screen points.
struct Touch {
    int fingerId = 0;  // the lowest id free when the finger went down; stable while it stays down
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};  // since the previous frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Began;
};

const char* TouchPhaseName(TouchPhase phase);

// What the platform reports, before it is assembled into the frame's touches.
enum class PointerSource { Mouse, Finger };
enum class PointerAction { Down, Move, Up, Cancel };
struct PointerEvent {
    PointerSource source = PointerSource::Finger;
    PointerAction action = PointerAction::Down;
    // Fingers: any id that stays the same while the finger is down (device and finger folded
    // together). Mouse: the button, 0 left, 1 right, 2 middle; moves ignore it.
    long long id = 0;
    Vector2 position{0, 0};  // screen pixels, origin bottom-left
};
