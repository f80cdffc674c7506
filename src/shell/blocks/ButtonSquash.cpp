/*
 * Animates the button's scale on press and release, using two tunable values.
 */
#include "shell/blocks/ButtonSquash.h"

#include "platform/anim/Tween.h"

void ButtonSquash::Reflect(ClassBuilder<ButtonSquash>& t) {
    t.Field("pressedScale", &ButtonSquash::pressedScale)
        .Field("duration", &ButtonSquash::duration)
        .Seconds(10);
}

void ButtonSquash::OnPointerDown(PointerEventData&) {
    // By default the height shrinks to 0.9 while the width grows to 1.04.
    Tween::Scale(GetTransform(), Vector3{1.04f, pressedScale, 1}, duration).SetUpdate(true);
}

void ButtonSquash::OnPointerUp(PointerEventData&) {
    // The return takes twice as long, 0.16 seconds by default, and OutBack overshoots slightly
    // before settling at 1.
    Tween::Scale(GetTransform(), 1.f, duration * 2).SetEase(Ease::OutBack).SetUpdate(true);
}
