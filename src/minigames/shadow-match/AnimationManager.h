#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// A restart hook that content may call; the alphabet's own restart needs nothing of it.
class AnimationManager : public Component {
public:
    void RestartTheGame() {}
    static void Reflect(ClassBuilder<AnimationManager>& t) {
        t.Method("RestartTheGame", &AnimationManager::RestartTheGame);
    }
};
