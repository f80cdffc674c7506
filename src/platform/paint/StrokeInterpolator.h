#pragma once
#include <vector>

#include "platform/core/Math.h"

// Turns the pointer positions of one drag into stamp positions a fixed spacing apart, so a fast
// finger leaves a continuous line and a still one does not pile up stamps.
class StrokeInterpolator {
public:
    // The first stamp goes where the stroke starts.
    Vector2 Begin(Vector2 position);
    // Appends the stamps between the last position and `position` to `out`. Spacing below one
    // pixel is raised to one.
    void MoveTo(Vector2 position, float spacing, std::vector<Vector2>& out);
    void End() { _active = false; }
    bool Active() const { return _active; }

private:
    Vector2 _last{0, 0};
    float _sinceStamp = 0;
    bool _active = false;
};
