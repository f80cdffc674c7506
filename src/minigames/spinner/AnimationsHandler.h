#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Animator;

// The spinner animal's two moods: waiting by the carousel, and its victory dance, whose clip
// ends the game (RestartGameHandler on the same object).
class AnimationsHandler : public Component {
public:
    Ref<Animator> animalAnimtor;
    static inline const std::string idleAnimation = "Spinner_Idle";
    static inline const std::string victoryAniamiton = "Spinner_VictoryAnimation";

    void PlayIdleAniamiton();
    void PlayVictoryAnimation();

    static void Reflect(ClassBuilder<AnimationsHandler>& t);
};
