/*
 * Fills a road with a row of touchable objects at the start. One pass over _count cycles through
 * the templates, copies each under this object, ties the copy to the manager and the vehicle
 * through Init, and places it in one of two lanes at random.
 */
#include "minigames/driving/InteractableObjectHandler.h"

#include "interaction/SpriteRendererGroup.h"
#include "minigames/driving/DTLManager.h"
#include "minigames/driving/InteractableObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"

void InteractableObjectHandler::Reflect(ClassBuilder<InteractableObjectHandler>& t) {
    t.Field("_interactableObjectTemplates", &InteractableObjectHandler::_interactableObjectTemplates)
        .Field("_startX", &InteractableObjectHandler::_startX)
        .Field("_deltaX", &InteractableObjectHandler::_deltaX)
        .Field("_minY", &InteractableObjectHandler::_minY)
        .Field("_maxY", &InteractableObjectHandler::_maxY)
        .Field("_count", &InteractableObjectHandler::_count)
        .Count(200)
        .Field("_isPickable", &InteractableObjectHandler::_isPickable)
        .Field("_manager", &InteractableObjectHandler::_manager)
        .Field("_vehicleInteractable", &InteractableObjectHandler::_vehicleInteractable)
        .Field("_vehicleSpriteRendererGroup", &InteractableObjectHandler::_vehicleSpriteRendererGroup);
}

void InteractableObjectHandler::Start() {
    auto* vehicleCollider =
        _vehicleInteractable ? _vehicleInteractable->Owner()->GetComponent<BoxCollider2D>() : nullptr;
    const auto kinds = static_cast<int>(_interactableObjectTemplates.size());
    // This return also keeps the modulo below from dividing by zero; with a _count of 0 the loop
    // does not run at all.
    if (kinds == 0 && _count > 0) {
        LogSink::Error("InteractableObjectHandler on '" + Name() + "': no templates for " +
                       std::to_string(_count) + " objects");
        return;
    }
    for (int i = 0; i < _count; ++i) {
        // With 3 templates and 5 objects the order is 0, 1, 2, 0, 1.
        const TemplateRef& templ = _interactableObjectTemplates[static_cast<size_t>(i % kinds)];
        // An empty slot leaves a gap in the row, as positions follow i and not the number of
        // objects made.
        if (!templ) continue;
        SceneObject* o = Instantiate(*templ.Get(), GetTransform());
        if (!o) continue;
        if (auto* io = o->GetComponent<InteractableObject>())
            io->Init(_manager.Get(), vehicleCollider, _vehicleSpriteRendererGroup.Get(), _isPickable);
        const float y = Random::Range(0, 2) == 0 ? _minY : _maxY;
        // With _startX 10 and _deltaX 4, the third object (i = 2) lands at x 18 in this object's
        // space.
        o->GetTransform()->SetLocalPosition({_startX + _deltaX * static_cast<float>(i), y, 0});
    }
}
