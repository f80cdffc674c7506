#pragma once
#include <functional>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

class SceneObject;

// Hands the drags of its object to code, with the pointer's screen position (z = 0). The object
// argument is the event system's selected object; nothing on this platform selects world
// objects, so it is null.
class DragDropHandler : public Component,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    std::function<void(SceneObject*, Vector3)> OnStart;
    std::function<void(SceneObject*, Vector3)> OnDragUpdate;
    std::function<void(SceneObject*, Vector3)> OnComplete;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    static void Reflect(ClassBuilder<DragDropHandler>&) {}
};
