/*
 * Clamps x and y in LateUpdate, in local or world space as UseLocalPosition says, and leaves z
 * alone.
 */
#include "interaction/RestrictMovement.h"

#include <algorithm>

#include "platform/core/Transform.h"

void RestrictMovement::Reflect(ClassBuilder<RestrictMovement>& t) {
    t.Field("MinimumX", &RestrictMovement::MinimumX)
        .Field("MaximumX", &RestrictMovement::MaximumX)
        .Field("MinimumY", &RestrictMovement::MinimumY)
        .Field("MaximumY", &RestrictMovement::MaximumY)
        .Field("UseLocalPosition", &RestrictMovement::UseLocalPosition);
}

void RestrictMovement::Awake() {
    _selfTransform = GetTransform();
}

void RestrictMovement::LateUpdate() {
    // Falls back to a fresh lookup when the cached reference is empty.
    Transform* t = _selfTransform ? _selfTransform.Get() : GetTransform();
    Vector3 p = UseLocalPosition ? t->LocalPosition() : t->Position();
    // A maximum below the minimum collapses the range to the minimum: limits 3 and 1 hold x at 3,
    // where std::clamp with reversed bounds would be undefined.
    p.x = std::clamp(p.x, MinimumX, std::max(MinimumX, MaximumX));
    p.y = std::clamp(p.y, MinimumY, std::max(MinimumY, MaximumY));
    if (UseLocalPosition)
        t->SetLocalPosition(p);
    else
        t->SetPosition(p);
}
