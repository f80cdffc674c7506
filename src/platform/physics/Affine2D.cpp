/*
 * Builds and compares the 2D frames that link object transforms to Box2D bodies. Of flattens a
 * world matrix, Rigid describes a body, and RelativeTo expresses the first within the second.
 */
#include "platform/physics/Affine2D.h"

#include "platform/core/Transform.h"

Affine2D Affine2D::Of(const Transform& transform) {
    // The matrix is indexed column first: columns 0 and 1 are the x and y axes, column 3 the
    // position. The z column and z row are dropped.
    const Matrix4x4& m = transform.LocalToWorld();
    Affine2D a;
    a.c0 = {m[0][0], m[0][1]};
    a.c1 = {m[1][0], m[1][1]};
    a.t = {m[3][0], m[3][1]};
    return a;
}

Affine2D Affine2D::Rigid(Vector2 position, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    Affine2D a;
    a.c0 = {c, s};
    a.c1 = {-s, c};
    a.t = position;
    return a;
}

Affine2D Affine2D::RelativeTo(Vector2 position, float angle) const {
    float c = std::cos(angle), s = std::sin(angle);
    // Rotates by -angle: at 90 degrees (c = 0, s = 1) the vector (0, 1) becomes (1, 0).
    auto unrotate = [c, s](Vector2 v) { return Vector2(c * v.x + s * v.y, -s * v.x + c * v.y); };
    Affine2D r;
    r.c0 = unrotate(c0);
    r.c1 = unrotate(c1);
    r.t = unrotate(t - position);
    return r;
}

float Affine2D::Angle() const {
    constexpr float tiny = 1e-12f;
    if (c0.x * c0.x + c0.y * c0.y > tiny) return std::atan2(c0.y, c0.x);
    // With the x axis collapsed, the angle comes from the y axis, which for a rotation by a is
    // (-sin a, cos a); hence the swapped, negated arguments.
    if (c1.x * c1.x + c1.y * c1.y > tiny) return std::atan2(-c1.x, c1.y);
    return 0;
}

bool Affine2D::Finite() const {
    return std::isfinite(c0.x) && std::isfinite(c0.y) && std::isfinite(c1.x) && std::isfinite(c1.y) &&
           std::isfinite(t.x) && std::isfinite(t.y);
}

bool Affine2D::Near(const Affine2D& o) const {
    auto close = [](Vector2 a, Vector2 b, float eps) {
        return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
    };
    float scale = std::max({1.f, std::fabs(c0.x), std::fabs(c0.y), std::fabs(c1.x), std::fabs(c1.y)});
    // Tolerance grows with distance from the origin, as float error does: at (300, 200) it is 500
    // * 1e-5 = 0.005. A NaN in any compared pair makes the result false.
    float reach = std::max(1.f, std::fabs(t.x) + std::fabs(t.y));
    return close(c0, o.c0, 1e-5f * scale) && close(c1, o.c1, 1e-5f * scale) && close(t, o.t, 1e-5f * reach);
}
