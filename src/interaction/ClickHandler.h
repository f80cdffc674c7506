#pragma once
#include <functional>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

class Collider2D;
class SceneObject;

// Hands clicks on the object's collider to code; switching the collider switches the clicks.
class ClickHandler : public Component, public IPointerClickHandler {
public:
    std::function<void(SceneObject*)> OnClick;
    Ref<Collider2D> _collider2D;

    void Awake() override;
    void OnPointerClick(PointerEventData& e) override;
    void EnableClick();
    void DisableClick();

    static void Reflect(ClassBuilder<ClickHandler>& t);
};
