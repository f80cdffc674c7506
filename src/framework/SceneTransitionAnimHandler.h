#pragma once
#include "platform/core/Component.h"

// Animation-event targets of the overlays: a claim of their own on the touch blocker, taken and
// given back.
class SceneTransitionAnimHandler : public Component {
public:
    void DisableTouch();
    void EnableTouch();
    void OnDestroy() override;

    static void Reflect(ClassBuilder<SceneTransitionAnimHandler>& t);
};
