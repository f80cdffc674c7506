/*
 * Runs an endless scale tween on its own transform from enable until disable.
 */
#include "phone/camera/HintBob.h"

#include "platform/anim/Tween.h"
#include "platform/core/Transform.h"

void HintBob::OnEnable() {
    // Disabling can stop the tween midway, so each run starts again from normal size.
    GetTransform()->SetLocalScale({1, 1, 1});
    _tween =
        Tween::Scale(GetTransform(), scale, seconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void HintBob::OnDisable() {
    _tween.Kill();
}

void HintBob::Reflect(ClassBuilder<HintBob>& t) {
    t.Field("scale", &HintBob::scale).Field("seconds", &HintBob::seconds);
}
