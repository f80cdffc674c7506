#pragma once
#include "platform/core/Math.h"

class Collider2D;
class Rigidbody2D;
class Transform;

// One hit of a ray cast. The pointers are valid until the frame ends or something is destroyed;
// keep a Ref to hold on to what was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's attached rigidbody, if any
    Transform* transform = nullptr;    // the collider's transform
    Vector2 point{0, 0};
    Vector2 normal{0, 0};
    float distance = 0;
    float fraction = 0;  // of the cast length

    explicit operator bool() const { return collider != nullptr; }
};
