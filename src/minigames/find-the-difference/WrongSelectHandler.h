#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

// On a picture's background: a press beside the spots asks the game screen for its wrong sound,
// unless the puzzle is already solved.
class WrongSelectHandler : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData& e) override;

    static void Reflect(ClassBuilder<WrongSelectHandler>& t);
};
