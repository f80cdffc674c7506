/*
 * Passes pointer clicks to OnClick along with the clicked object, and switches the collider that
 * Awake looked up on the same object.
 */
#include "interaction/ClickHandler.h"

#include "platform/physics/Collider2D.h"

void ClickHandler::Reflect(ClassBuilder<ClickHandler>& t) {
    t.Method("EnableClick", &ClickHandler::EnableClick).Method("DisableClick", &ClickHandler::DisableClick);
}

void ClickHandler::Awake() {
    _collider2D = GetComponent<Collider2D>();
}

void ClickHandler::OnPointerClick(PointerEventData&) {
    // Calling an empty std::function would throw.
    if (OnClick) OnClick(Owner());
}

void ClickHandler::EnableClick() {
    if (_collider2D) _collider2D->SetEnabled(true);
}

void ClickHandler::DisableClick() {
    if (_collider2D) _collider2D->SetEnabled(false);
}
