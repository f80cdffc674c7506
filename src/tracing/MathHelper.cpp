/*
 * Stateless vector maths for tracing: side-of-line tests, projection onto lines, Bezier points and
 * the step from local to world space. Small thresholds keep degenerate input, such as a zero
 * direction, from causing a division by zero.
 */
#include "tracing/MathHelper.h"

#include <algorithm>
#include <cmath>

#include "tracing/Geometry.h"

namespace MathHelper {
namespace {
constexpr float NormaliseEps = 0.00001f;
constexpr float NonZero = 0.000001f;

Vector3 Normalised(Vector3 v) {
    float length = glm::length(v);
    return length > NormaliseEps ? v / length : Vector3(0);
}
float SquaredDistance(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

// The order of the pair decides which side HalfSpace accepts. For a = (2, 0) and b = (0, 0), p is
// (0, -4) and the pair is (2, -4), (2, 4); HalfSpace then needs -8 * (q.x - 2) > 0, so x below 2,
// where b lies.
std::array<Vector2, 2> GetPerpendiculars(Vector2 a, Vector2 b) {
    Vector2 d = a - b;
    float length = glm::length(d);
    Vector2 p = length * Vector2(d.y, -d.x);
    return {a + p, a - p};
}

bool HalfSpace(Vector2 a, Vector2 b, Vector2 q) {
    return (a.y - b.y) * (q.x - b.x) - (a.x - b.x) * (q.y - b.y) > 0;
}

float NearestPointOnLine(Vector3 linePoint, Vector3 lineDir, Vector3 point) {
    return glm::dot(point - linePoint, Normalised(lineDir));
}

Vector3 NearestPointOnFiniteLine(Vector3 start, Vector3 end, Vector3 point) {
    Vector3 dir = Normalised(end - start);
    float length = glm::length(end - start);
    // Clamping keeps the result between the ends: from (0, 0) to (4, 0), the point (6, 3) projects
    // to 6 and gives (4, 0). If both ends coincide, the result is start.
    float s = std::clamp(glm::dot(point - start, dir), 0.f, length);
    return start + dir * s;
}

Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

float GetNonZeroValue(float value) {
    if (std::fabs(value) > NonZero) return value;
    // The sign is kept, so a mirrored scale stays mirrored; zero counts as positive.
    return value >= 0 ? NonZero : -NonZero;
}

Vector3 GetNonZeroVector(Vector3 point) {
    return {GetNonZeroValue(point.x), GetNonZeroValue(point.y), GetNonZeroValue(point.z)};
}

int GetCurveSegmentsCount(const Curve& curve) {
    const Vector3 p0 = curve.Start, p1 = curve.StartTangent, p2 = curve.EndTangent, p3 = curve.End;
    // Squared distances make larger curves finer. The default control points give 0.5 * (2 + 4 + 2
    // + 4) = 6, which is raised to 16.
    float s = 0.5f * (SquaredDistance(p1, p0) + SquaredDistance(p0, p3) + SquaredDistance(p1, p3) +
                      SquaredDistance(p2, p1));
    return static_cast<int>(std::clamp(s, 16.f, 64.f));
}

// The scale must come before the rotation, or an uneven scale would act along the wrong axes.
Vector3 TransformPoint(Vector3 point, Quaternion rotation, Vector3 scale, Vector3 position) {
    return position + rotation * (point * scale);
}
}  // namespace MathHelper
