/*
 * Sets the configured trigger at each enable; a missing animator or an empty trigger name makes
 * that enable do nothing.
 */
#include "shell/blocks/AnimatorTriggerOnEnable.h"

#include "platform/anim/Animator.h"

void AnimatorTriggerOnEnable::Reflect(ClassBuilder<AnimatorTriggerOnEnable>& t) {
    t.Field("animator", &AnimatorTriggerOnEnable::animator)
        .Field("trigger", &AnimatorTriggerOnEnable::trigger);
}

void AnimatorTriggerOnEnable::OnEnable() {
    if (Animator* a = animator.Get(); a && !trigger.empty()) a->SetTrigger(trigger);
}
