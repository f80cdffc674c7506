/*
 * Watches for the vehicle's collider and reacts to the first touch. Init supplies the manager and
 * the vehicle's parts; Update then polls the colliders until Touched marks the object processed,
 * hides its graphics and invokes one of two events on the manager.
 */
#include "minigames/driving/InteractableObject.h"

#include "interaction/SpriteRendererGroup.h"
#include "minigames/driving/DTLManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "shell/gamehost/GameScreenHandler.h"

void InteractableObject::Reflect(ClassBuilder<InteractableObject>& t) {
    t.Field("_selfInteractionCol", &InteractableObject::_selfInteractionCol)
        .Field("_graphics", &InteractableObject::_graphics)
        .Field("_isPickable", &InteractableObject::_isPickable);
}

void InteractableObject::Init(DTLManager* manager, BoxCollider2D* interactionCollider,
                              SpriteRendererGroup* spriteRendererGroup, bool isPickable) {
    _manager = manager;
    _vehicleInteractionCol = interactionCollider;
    _spriteRendererGroup = spriteRendererGroup;
    _isPickable = isPickable;
}

void InteractableObject::Update() {
    // Without both colliders nothing is tested, so an object whose Init was given no vehicle
    // collider stays inert.
    if (_processed || !_selfInteractionCol || !_vehicleInteractionCol) return;
    if (_selfInteractionCol->IsTouching(_vehicleInteractionCol.Get())) Touched();
}

void InteractableObject::Touched() {
    // From here on Update returns early, so the events are not repeated while the colliders still
    // overlap.
    _processed = true;
    if (!_isPickable) StartRoutine(Blink());
    if (_graphics) {
        // What was collected flies off as a star, so the child sees where it went.
        if (_isPickable) GameScreenHandler::SpawnStar(_graphics->GetTransform()->Position());
        _graphics->SetActive(false);
    }
    if (DTLManager* m = _manager.Get()) {
        if (_isPickable)
            m->OnPickObject.Invoke();
        else
            m->OnHitObject.Invoke();
    }
}

Routine InteractableObject::Blink() {
    const Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
    const Color steps[] = {red, white, red, white};
    // Red at 0 s, white at 0.1, red at 0.2, white at 0.3: the order ends on white, so no red tint
    // is left behind.
    for (int i = 0; i < 4; ++i) {
        if (i > 0) co_await Wait::Seconds(0.1f);
        if (_spriteRendererGroup) _spriteRendererGroup->SetColor(steps[i]);
    }
}
