/*
 * Hands the wheel's animation events on to the shadow-matching manager, which is looked up at each
 * call; without one the event is dropped.
 */
#include "minigames/parent-baby/OnCompletion.h"

#include "minigames/parent-baby/ParentChildShadowMatchingManager.h"

// The animation events find the methods by these strings, so a changed spelling has to be changed
// there too.
void OnCompletion::Reflect(ClassBuilder<OnCompletion>& t) {
    t.Method("OnCorrectSelection", &OnCompletion::OnCorrectSelection)
        .Method("PlayZoomInAnimaiton", &OnCompletion::PlayZoomInAnimaiton)
        .Method("PlayZoomOutAnimaition", &OnCompletion::PlayZoomOutAnimaition);
}

void OnCompletion::OnCorrectSelection() {
    if (auto* m = ParentChildShadowMatchingManager::Instance()) m->AfterCompletetion();
}

void OnCompletion::PlayZoomInAnimaiton() {
    if (auto* m = ParentChildShadowMatchingManager::Instance()) m->ZoomInAnimation();
}

void OnCompletion::PlayZoomOutAnimaition() {
    if (auto* m = ParentChildShadowMatchingManager::Instance()) m->AfterFinalFeerisAnimaiton();
}
