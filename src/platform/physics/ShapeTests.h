#pragma once
#include <box2d/b2_distance.h>
#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

#include "platform/core/Math.h"

// Geometry on Box2D shapes as drawn: polygons and edges without the thin contact skin Box2D adds
// for stable stacking, so a query or trigger sees exactly the outline content gave. (Touching
// tests keep the skin: a resting body touches what it rests on.)
b2DistanceOutput ExactDistance(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                               const b2Transform& xb);
bool ExactOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb);
// World box around the outline (no skin).
Rect ExactBounds(const b2Shape& shape, const b2Transform& xf);
