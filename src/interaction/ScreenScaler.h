#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Scales an object by how much wider the screen is than a target aspect (16:9 by default;
// clamped). The factor applies to the scale the object was created with, so showing the object
// again does not grow it again.
class ScreenScaler : public Component {
public:
    Vector2 targetSize{16, 9};
    float minScale = 0.5f;
    float maxScale = 2;
    float scaleFactor = 1;
    bool isInOnEnable = true;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    float GetScaleFactor() const { return scaleFactor; }

    // (W / H) / (target x / target y), clamped; the rule the screen shifter shares.
    static float AspectFactor(Vector2 targetSize, float minScale, float maxScale);

    static void Reflect(ClassBuilder<ScreenScaler>& t);

private:
    void Apply();
    Vector3 _createdScale{1, 1, 1};
};
