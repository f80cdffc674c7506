#pragma once

// The visible world in units: the camera always shows 5.76 units above and below its centre,
// and as much to the sides as the screen's aspect ratio allows.
class ScreenBoundsManager {
public:
    static constexpr float HalfHeight = 5.76f;
    static float GetScreenHalfHeight() { return HalfHeight; }
    static float GetScreenHalfWidth();
    static float GetScreenWidth() { return GetScreenHalfWidth() * 2; }
};
