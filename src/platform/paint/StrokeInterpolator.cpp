#include "platform/paint/StrokeInterpolator.h"

#include <cmath>

Vector2 StrokeInterpolator::Begin(Vector2 position) {
    _last = position;
    _sinceStamp = 0;
    _active = true;
    return position;
}

void StrokeInterpolator::MoveTo(Vector2 position, float spacing, std::vector<Vector2>& out) {
    if (!_active) {
        out.push_back(Begin(position));
        return;
    }
    spacing = std::max(spacing, 1.f);
    const Vector2 d = position - _last;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(length > 0) || !std::isfinite(length)) return;
    // A hair of slack keeps the stamp that falls on the end from being lost to rounding.
    const float end = length + 1e-4f * spacing;
    float t = spacing - _sinceStamp;
    for (; t <= end; t += spacing) out.push_back(_last + d * (std::min(t, length) / length));
    _sinceStamp = length - (t - spacing);
    _last = position;
}
