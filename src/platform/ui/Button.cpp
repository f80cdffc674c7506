/*
 * Turns a left click, or a direct call to Press, into onClick, provided the button is active,
 * enabled and interactable.
 */
#include "platform/ui/Button.h"

#include "platform/core/ClassDB.h"

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Reflect(ClassBuilder<Button>& t) {
    t.Base<Selectable>().Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}
