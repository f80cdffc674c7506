#pragma once
#include <array>

#include "platform/core/Math.h"

class Curve;

// The small geometry library of tracing, on single-precision floats. The formulas are kept
// exactly as the trace input and the filler expect them, so rounding at the edges matches.
namespace MathHelper {
// The two ends of a line through `a` at right angles to a-b (each |a-b|^2 away from a).
std::array<Vector2, 2> GetPerpendiculars(Vector2 a, Vector2 b);
// True when q lies strictly on one side of the line through a and b. With the pair of
// GetPerpendiculars(c, n): q lies beyond the perpendicular through c, on the side of n.
bool HalfSpace(Vector2 a, Vector2 b, Vector2 q);
inline bool HalfSpace(const std::array<Vector2, 2>& pair, Vector2 q) {
    return HalfSpace(pair[0], pair[1], q);
}
// Signed distance of `point` along `lineDir` from `linePoint` (zero for a zero direction).
float NearestPointOnLine(Vector3 linePoint, Vector3 lineDir, Vector3 point);
Vector3 NearestPointOnFiniteLine(Vector3 start, Vector3 end, Vector3 point);
Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
float GetNonZeroValue(float value);
Vector3 GetNonZeroVector(Vector3 point);
// Polyline resolution of a curve from its untransformed control points: 16..64 segments.
int GetCurveSegmentsCount(const Curve& curve);
Vector3 TransformPoint(Vector3 point, Quaternion rotation, Vector3 scale, Vector3 position);
}  // namespace MathHelper
