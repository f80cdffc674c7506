#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Scales an object up on screens narrower than 16:9 and down on wider ones, within limits.
class ScaleControllerResolutionBased : public Component {
public:
    float minScale = 0.8f;
    float maxScale = 1.2f;

    void Start() override;
    static float FactorFor(float aspect, float minScale, float maxScale);

    static void Reflect(ClassBuilder<ScaleControllerResolutionBased>& t);
};
