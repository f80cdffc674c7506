#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Hides decoration that only fits wide screens: at or below the ratio (width / height) of the
// main camera's view its object goes inactive when created.
class DisableByScreenAspectRatio : public Component {
public:
    float minScreenRatioToDisable = 1.5f;

    void Awake() override;

    static void Reflect(ClassBuilder<DisableByScreenAspectRatio>& t);
};
