#pragma once
#include <functional>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

// Hands a picture's pointer events (through its collider) to the colouring component that
// set it up, whose own events carry the names OnPointerDown and OnPointerUp.
class PicturePointer : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::function<void(Vector2)> down;
    std::function<void()> up;

    void OnPointerDown(PointerEventData& e) override {
        if (down) down(e.position);
    }
    void OnPointerUp(PointerEventData&) override {
        if (up) up();
    }

    static void Reflect(ClassBuilder<PicturePointer>&) {}
};
