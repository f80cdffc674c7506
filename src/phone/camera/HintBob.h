#pragma once
#include "platform/anim/TweenHandle.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// A hint that keeps gently pulsing while it is shown, so the eye finds it.
class HintBob : public Component {
public:
    float scale = 1.15f;
    float seconds = 0.45f;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<HintBob>& t);

private:
    TweenHandle _tween;
};
