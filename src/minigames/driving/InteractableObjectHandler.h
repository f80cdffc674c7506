#pragma once
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

class DTLManager;
class SpriteRendererGroup;

// Lays out one kind of thing along the road on its first frame: `_count` copies of its templates
// in turn, `_deltaX` apart from `_startX`, each in the bottom or the top lane at random.
class InteractableObjectHandler : public Component {
public:
    std::vector<TemplateRef> _interactableObjectTemplates;
    float _startX = 0;
    float _deltaX = 1;
    float _minY = 0, _maxY = 0;
    int _count = 0;
    bool _isPickable = false;
    Ref<DTLManager> _manager;
    Ref<Transform> _vehicleInteractable;
    Ref<SpriteRendererGroup> _vehicleSpriteRendererGroup;

    void Start() override;

    static void Reflect(ClassBuilder<InteractableObjectHandler>& t);
};
