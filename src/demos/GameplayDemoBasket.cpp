/*
 * Catches a ball through the trigger callback and counts it in a later step. The trigger starts
 * the ball's scoring sequence and sets the animator's Cheer trigger; the score rises when OnCheer
 * is called, which is why Reflect exposes that method by name.
 */
#include "demos/GameplayDemoBasket.h"

#include "demos/GameplayDemoBall.h"
#include "platform/anim/Animator.h"
#include "platform/core/ClassDB.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/UIText.h"

void GameplayDemoBasket::OnTriggerEnter2D(Collider2D* other) {
    auto* ball = other ? other->Owner()->GetComponent<GameplayDemoBall>() : nullptr;
    // A ball still shrinking or regrowing is ignored, so a second contact does not cheer twice.
    if (!ball || ball->IsBusy()) return;
    ball->Score();
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("Cheer");
}

void GameplayDemoBasket::OnCheer() {
    ++score;
    if (UIText* label = scoreLabel.Get()) label->SetText(std::to_string(score));
}

void GameplayDemoBasket::Reflect(ClassBuilder<GameplayDemoBasket>& t) {
    t.Field("scoreLabel", &GameplayDemoBasket::scoreLabel)
        .Field("score", &GameplayDemoBasket::score)
        .Method("OnCheer", &GameplayDemoBasket::OnCheer);
}
