#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Keeps an object inside a box after everything else has moved it this frame (tweens too).
class RestrictMovement : public Component {
public:
    float MinimumX = 0, MaximumX = 0, MinimumY = 0, MaximumY = 0;
    bool UseLocalPosition = false;
    Ref<Transform> _selfTransform;

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(ClassBuilder<RestrictMovement>& t);
};
