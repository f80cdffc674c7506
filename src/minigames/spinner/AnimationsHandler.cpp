/*
 * Plays one of two fixed clips on the referenced animator, or nothing when the reference is empty.
 * Content can set the animator, but the clip names are constants outside the reflected fields.
 */
#include "minigames/spinner/AnimationsHandler.h"

#include "platform/anim/Animator.h"

void AnimationsHandler::Reflect(ClassBuilder<AnimationsHandler>& t) {
    t.Field("animalAnimtor", &AnimationsHandler::animalAnimtor)
        .Method("PlayIdleAniamiton", &AnimationsHandler::PlayIdleAniamiton)
        .Method("PlayVictoryAnimation", &AnimationsHandler::PlayVictoryAnimation);
}

void AnimationsHandler::PlayIdleAniamiton() {
    if (Animator* a = animalAnimtor.Get()) a->Play(idleAnimation);
}

void AnimationsHandler::PlayVictoryAnimation() {
    if (Animator* a = animalAnimtor.Get()) a->Play(victoryAniamiton);
}
