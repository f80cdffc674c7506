#pragma once
#include "platform/core/Component.h"

// Animation-event targets of the overlays: the facade's touch blocker on and off.
class SceneTransitionAnimHandler : public Component {
public:
    void DisableTouch();
    void EnableTouch();

    static void Reflect(ClassBuilder<SceneTransitionAnimHandler>& t);
};
