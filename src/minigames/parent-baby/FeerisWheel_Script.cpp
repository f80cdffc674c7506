/*
 * Tweens the wheel between two configured sizes, taking half a second each way. Both moves are
 * reflected by name as well.
 */
#include "minigames/parent-baby/FeerisWheel_Script.h"

#include "platform/anim/Tween.h"

void FeerisWheel_Script::Reflect(ClassBuilder<FeerisWheel_Script>& t) {
    t.Field("feerisWheel", &FeerisWheel_Script::feerisWheel)
        .Field("zoomIn", &FeerisWheel_Script::zoomIn)
        .Field("zoomOut", &FeerisWheel_Script::zoomOut)
        .Method("ZoomInAnimation", &FeerisWheel_Script::ZoomInAnimation)
        .Method("ZoomOutAnimation", &FeerisWheel_Script::ZoomOutAnimation);
}

// The target is a fixed scale and not a factor, so repeated calls do not add up.
void FeerisWheel_Script::ZoomInAnimation() {
    if (feerisWheel) Tween::Scale(feerisWheel.Get(), zoomIn, 0.5f);
}

void FeerisWheel_Script::ZoomOutAnimation() {
    if (feerisWheel) Tween::Scale(feerisWheel.Get(), zoomOut, 0.5f);
}
