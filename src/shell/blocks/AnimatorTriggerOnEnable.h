#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Animator;

// Sets a trigger on an animator each time this object is shown: a screen's appearance starts
// an animation that lives elsewhere (the selection screen's entrance plays when its first tab
// opens).
class AnimatorTriggerOnEnable : public Component {
public:
    Ref<Animator> animator;
    std::string trigger;

    void OnEnable() override;

    static void Reflect(ClassBuilder<AnimatorTriggerOnEnable>& t);
};
