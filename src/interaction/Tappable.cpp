/*
 * Notes the time of a press in OnPointerDown so that OnPointerUp can tell a short tap from a long
 * hold.
 */
#include "interaction/Tappable.h"

#include "platform/core/Time.h"

void Tappable::Reflect(ClassBuilder<Tappable>& t) {
    t.Base<Entity>()
        .Field("onTap", &Tappable::onTap)
        .Field("isTappable", &Tappable::isTappable)
        .Method("SetIsTappable", &Tappable::SetIsTappable);
}

void Tappable::OnPointerDown(PointerEventData&) {
    _pressedAt = Time::TimeD();
    _pointerDownTime = static_cast<float>(_pressedAt);
}

void Tappable::OnPointerUp(PointerEventData&) {
    // The margin of 1e-6 makes a hold of nominally MaxTapSeconds miss the limit even if rounding
    // leaves the difference slightly short.
    if (isTappable && Time::TimeD() - _pressedAt < MaxTapSeconds - 1e-6) onTap.Invoke();
}

void Tappable::OnPointerClick(PointerEventData&) {
    onTap.Invoke();
}
