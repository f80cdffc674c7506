#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class BoxCollider2D;
class DTLManager;
class SpriteRendererGroup;

// One thing lying in a lane. The first time the vehicle's collider touches it, it hides its
// graphics and tells the manager: a pickable one was collected, an obstacle was hit (and the
// vehicle blinks red). It never reacts again.
class InteractableObject : public Component {
public:
    Ref<BoxCollider2D> _selfInteractionCol;
    Ref<SceneObject> _graphics;
    Ref<DTLManager> _manager;
    Ref<BoxCollider2D> _vehicleInteractionCol;
    Ref<SpriteRendererGroup> _spriteRendererGroup;
    bool _isPickable = false;
    bool _processed = false;

    void Init(DTLManager* manager, BoxCollider2D* interactionCollider,
              SpriteRendererGroup* spriteRendererGroup, bool isPickable);
    void Update() override;

    static void Reflect(ClassBuilder<InteractableObject>& t);

private:
    void Touched();
    Routine Blink();
};
