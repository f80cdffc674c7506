/*
 * Bobs an object around the height recorded in Awake. LateUpdate computes each height afresh from
 * that fixed value and the game time, so errors do not build up, and Place writes it to the
 * transform or the UI rectangle.
 */
#include "interaction/FloatingEffect.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

void FloatingEffect::Reflect(ClassBuilder<FloatingEffect>& t) {
    t.Field("amplitude", &FloatingEffect::amplitude)
        .Field("speed", &FloatingEffect::speed)
        .Field("startTime", &FloatingEffect::startTime);
}

float FloatingEffect::Height(float originalY, float amplitude, float speed, float startTime, double t) {
    // With originalY 2, amplitude 1, speed 1, startTime 0 and t = 0 this gives 2 + sin(1), about
    // 2.84.
    return originalY + amplitude * static_cast<float>(std::sin(startTime + amplitude + speed * t));
}

void FloatingEffect::LateUpdate() {
    Place(Height(_originalY, amplitude, speed, startTime, Time::TimeD()));
}

void FloatingEffect2D::Awake() {
    _targetPos = GetTransform()->Position();
    _originalY = _targetPos.y;
}

void FloatingEffect2D::Place(float y) {
    _targetPos.y = y;
    // Writes the stored x and z as well, which undoes sideways moves made since Awake.
    GetTransform()->SetPosition(_targetPos);
}

void FloatingEffectUI::Awake() {
    _uiRect = dynamic_cast<RectTransform*>(GetTransform());
    if (!_uiRect) return;
    Vector2 p = _uiRect->AnchoredPosition();
    _targetPos = {p.x, p.y, 0};
    _originalY = p.y;
}

void FloatingEffectUI::Place(float y) {
    if (!_uiRect) return;
    _uiRect->SetAnchoredPosition({_uiRect->AnchoredPosition().x, y});
}
