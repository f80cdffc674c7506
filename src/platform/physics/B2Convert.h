#pragma once
// Inside the physics module only: Box2D's types stay out of every header other folders include.
#include <box2d/b2_math.h>

#include "platform/core/Math.h"

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
