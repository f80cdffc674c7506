#pragma once
#include "interaction/Entity.h"
#include "platform/core/Event.h"
#include "platform/ui/EventHandlers.h"

// Turns a short press into a tap: released (anywhere) less than 0.2 s of game time after it went
// down. Longer presses are no tap.
class Tappable : public Entity, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float MaxTapSeconds = 0.2f;

    ::Event<> onTap;
    float _pointerDownTime = 0;
    bool isTappable = true;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // Raises the tap at once; the event system itself only sends presses and releases here.
    void OnPointerClick(PointerEventData& e);
    void SetIsTappable(bool value) { isTappable = value; }
    void IsTappable(bool value) { isTappable = value; }

    static void Reflect(ClassBuilder<Tappable>& t);

private:
    // Game time is kept in double; a press at 1.0 s and a release at 1.2 s must measure 0.2 s.
    double _pressedAt = 0;
};
