/*
 * Connects one animal to the shadow-matching manager and plays the animal's own animations.
 * Placement, the parent's sadness and the hand tutorial go to the manager, while sad and victory
 * run on this animal's animator. Victory clears canPlayAnimation, and nothing here sets it again,
 * so later wrong picks leave the happy animation alone.
 */
#include "minigames/parent-baby/OnCorrectPick.h"

#include "minigames/parent-baby/ParentChildShadowMatchingManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "shell/gamehost/GameScreenHandler.h"

void OnCorrectPick::Reflect(ClassBuilder<OnCorrectPick>& t) {
    t.Field("animalAnimator", &OnCorrectPick::animalAnimator)
        .Field("flower", &OnCorrectPick::flower)
        .Method("CorrectPick", &OnCorrectPick::CorrectPick)
        .Method("OnWrongPick", &OnCorrectPick::OnWrongPick)
        .Method("PlayWrongAniamtionForParent", &OnCorrectPick::PlayWrongAniamtionForParent)
        .Method("PlayVictoryAnimation", &OnCorrectPick::PlayVictoryAnimation)
        .Method("ShowFlowerObject", &OnCorrectPick::ShowFlowerObject)
        .Method("HideTutorial", &OnCorrectPick::HideTutorial);
}

// The flower starts hidden however the scene was saved, until ShowFlowerObject is called.
void OnCorrectPick::Awake() {
    if (flower) flower->SetActive(false);
}

void OnCorrectPick::CorrectPick() {
    // Passes this animal's own object, so the manager can tell which one was placed.
    if (auto* m = ParentChildShadowMatchingManager::Instance()) m->OnCorrectPlacement(Owner());
}

void OnCorrectPick::PlaySad() {
    if (canPlayAnimation && animalAnimator) animalAnimator->Play(sadAnimation, 0, 0);
}

// Only the animation depends on canPlayAnimation; the wrong sound is asked for even after victory.
void OnCorrectPick::OnWrongPick() {
    PlaySad();
    if (GameScreenHandler* g = GameScreenHandler::Instance()) g->PlayWrongSound();
}

void OnCorrectPick::PlayWrongAniamtionForParent() {
    if (auto* m = ParentChildShadowMatchingManager::Instance()) m->PlaySadAnimationOfParent();
}

void OnCorrectPick::PlayVictoryAnimation() {
    canPlayAnimation = false;
    if (animalAnimator) animalAnimator->Play(victoryAnimation, 0, 0);
}

void OnCorrectPick::ShowFlowerObject() {
    if (flower) flower->SetActive(true);
}

void OnCorrectPick::HideTutorial() {
    if (auto* m = ParentChildShadowMatchingManager::Instance()) m->SetHandTutorialVisiblity(false);
}
