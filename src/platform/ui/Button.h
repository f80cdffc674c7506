#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

// A control that raises onClick when tapped: pressed and released over it without the press
// turning into a drag of something else.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code, as a tap would (nothing while not interactable).
    void Press();

    static void Reflect(ClassBuilder<Button>& t);
};
