#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RectTransform;

// Bobbing up and down after everything else has moved the object this frame:
// y = original y + amplitude * sin(startTime + amplitude + speed * t), t in game time. (The
// amplitude inside the sine only shifts the phase; content tuned with it keeps its look.)
class FloatingEffect : public Component {
public:
    float amplitude = 1;
    float speed = 1;
    float startTime = 0;
    float _originalY = 0;
    Vector3 _targetPos{0, 0, 0};

    void LateUpdate() override;
    static float Height(float originalY, float amplitude, float speed, float startTime, double t);

    static void Reflect(ClassBuilder<FloatingEffect>& t);

protected:
    virtual void Place(float y) = 0;
};

// World objects: x and z stay where the object was created.
class FloatingEffect2D : public FloatingEffect {
public:
    void Awake() override;
    static void Reflect(ClassBuilder<FloatingEffect2D>& t) { t.Base<FloatingEffect>(); }

protected:
    void Place(float y) override;
};

class FloatingEffect3D : public FloatingEffect2D {
public:
    static void Reflect(ClassBuilder<FloatingEffect3D>& t) { t.Base<FloatingEffect2D>(); }
};

// UI rectangles, by their anchored position (x kept).
class FloatingEffectUI : public FloatingEffect {
public:
    FloatingEffectUI() { amplitude = 30; }
    Ref<RectTransform> _uiRect;

    void Awake() override;
    static void Reflect(ClassBuilder<FloatingEffectUI>& t) { t.Base<FloatingEffect>(); }

protected:
    void Place(float y) override;
};
