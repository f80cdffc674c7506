#pragma once
#include <functional>
#include <utility>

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

    // The picture's pointer (added when it has none) handing its presses and releases to `down`
    // and `up`.
    static PicturePointer* Listen(Component* picture, std::function<void(Vector2)> down,
                                  std::function<void()> up = nullptr) {
        auto* pointer = picture->GetComponent<PicturePointer>();
        if (!pointer) pointer = picture->Owner()->AddComponent<PicturePointer>();
        pointer->down = std::move(down);
        pointer->up = std::move(up);
        return pointer;
    }

    static void Reflect(ClassBuilder<PicturePointer>&) {}
};
