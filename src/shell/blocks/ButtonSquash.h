#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

// A button that gives a little under the finger: it squashes while pressed and springs back.
class ButtonSquash : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    float pressedScale = 0.9f;
    float duration = 0.08f;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    static void Reflect(ClassBuilder<ButtonSquash>& t);
};
