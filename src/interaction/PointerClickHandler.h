#pragma once
#include <functional>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

class SceneObject;

// Hands clicks, presses, releases and entries on its object to code, with the pointer's screen
// position (z = 0). Subclasses (touch sounds) subscribe their own methods. As in DragDropHandler,
// the object argument is the selected object, which is null here.
class PointerClickHandler : public Component,
                            public IPointerClickHandler,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerEnterHandler {
public:
    std::function<void(SceneObject*, Vector3)> OnClick;
    std::function<void(SceneObject*, Vector3)> OnDown;
    std::function<void(SceneObject*, Vector3)> OnUp;
    std::function<void(SceneObject*, Vector3)> OnEnter;

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;

    static void Reflect(ClassBuilder<PointerClickHandler>&) {}
};
