/*
 * Switches the mask to a custom sorting range in Awake, then copies the target's layer and order
 * into that range on each Update. It polls because nothing here reports a change on the target.
 */
#include "interaction/SpriteMaskManager.h"

#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

void SpriteMaskManager::Reflect(ClassBuilder<SpriteMaskManager>& t) {
    t.Field("_maskTarget", &SpriteMaskManager::_maskTarget);
}

void SpriteMaskManager::Awake() {
    _spriteMask = GetComponent<SpriteMask>();
    if (_spriteMask) _spriteMask->isCustomRangeActive = true;
}

void SpriteMaskManager::Update() {
    if (!_spriteMask || !_maskTarget) return;
    _spriteMask->frontSortingLayerName = _maskTarget->sortingLayerName;
    _spriteMask->backSortingLayerName = _maskTarget->sortingLayerName;
    _spriteMask->frontSortingOrder = _maskTarget->sortingOrder;
    // The range spans a single order step: a target at order 7 gives back 6 and front 7.
    _spriteMask->backSortingOrder = _maskTarget->sortingOrder - 1;
}
