#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Routine.h"

class RectTransform;

// Autoplay's gestures over time (taps, drags, traces) on its own virtual finger. Points are
// screen pixels with the origin bottom-left; the World forms go through the main camera. Every
// routine ends with the finger lifted and the lift seen by one frame.
class AutoplayFinger {
public:
    static Vector2 ScreenOf(Vector3 world);
    // The centre of a UI rectangle, through the canvas it is drawn on.
    static Vector2 ScreenOf(const RectTransform* rect);

    static void Down(Vector2 screen);
    static void Move(Vector2 screen);
    static void Up(Vector2 screen);

    static Routine Tap(Vector2 screen);
    static Routine TapWorld(Vector3 world);
    static Routine Drag(Vector2 from, Vector2 to, float seconds);
    static Routine DragWorld(Vector3 from, Vector3 to, float seconds);
    // Down on the first point, through the others `secondsPerLeg` apart, up on the last.
    static Routine TraceWorld(std::vector<Vector3> points, float secondsPerLeg);
};
