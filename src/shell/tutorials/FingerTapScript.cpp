#include "shell/tutorials/FingerTapScript.h"

#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

void FingerTapScript::Reflect(ClassBuilder<FingerTapScript>& t) {
    t.Field("targetTransform", &FingerTapScript::targetTransform)
        .Field("targetPos", &FingerTapScript::targetPos)
        .Field("anim", &FingerTapScript::anim)
        .Field("handSprite", &FingerTapScript::handSprite)
        .Field("isRub", &FingerTapScript::isRub)
        .Field("isTap", &FingerTapScript::isTap)
        .Field("setParentAlso", &FingerTapScript::setParentAlso)
        .Field("scaleReq", &FingerTapScript::scaleReq)
        .Method("ShowTutoMethod", &FingerTapScript::ShowTutoMethod)
        .Method("SetParent", &FingerTapScript::SetParent)
        .Method("SetHandTutoOrder", &FingerTapScript::SetHandTutoOrder);
}

void FingerTapScript::OnEnable() {
    if (targetTransform) ShowTutoMethod();
}

void FingerTapScript::Update() {
    // The animator of a hand shown together with us starts over from its default state when it
    // is enabled, which may come after our OnEnable: the state is played again once it runs.
    if (_pendingState.empty()) return;
    Animator* a = anim.Get();
    if (a && a->IsActiveAndEnabled()) a->Play(_pendingState);
    _pendingState.clear();
}

void FingerTapScript::Play(const std::string& state) {
    Animator* a = anim.Get();
    if (!a) return;
    if (!a->IsActiveAndEnabled()) {
        _pendingState = state;
        return;
    }
    a->Play(state);
    _pendingState.clear();
}

void FingerTapScript::ShowTutoMethod() {
    if (Transform* target = targetTransform.Get()) targetPos = target->Position();
    // A hand drawn with a canvas (over its buttons) stays in that canvas's plane.
    const float z = Canvas::RootCanvasOf(Owner()) ? GetTransform()->Position().z : 0.f;
    GetTransform()->SetPosition(Vector3(targetPos.x, targetPos.y, z));
    if (setParentAlso && targetTransform) {
        GetTransform()->SetParent(targetTransform.Get());
        if (scaleReq != -1) GetTransform()->SetLocalScale(Vector3(scaleReq, scaleReq, scaleReq));
    }
    if (isTap) Play(handTap);
    if (isRub) Play(handRub);
}

void FingerTapScript::SetTargetTransform(Transform* t, bool parentAlso, float scaleRequirement) {
    targetTransform = t;
    setParentAlso = parentAlso;
    scaleReq = scaleRequirement;
}

void FingerTapScript::SetParent(Transform* t) {
    GetTransform()->SetParent(t);
}

void FingerTapScript::SetHandTutoOrder(int order) {
    if (SpriteRenderer* s = handSprite.Get()) s->sortingOrder = order;
}
