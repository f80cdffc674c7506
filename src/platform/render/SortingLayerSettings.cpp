/*
 * Hands the content's layer list to SortingLayers on waking; an empty list changes nothing.
 */
#include "platform/render/SortingLayerSettings.h"

#include "platform/render/SortingLayers.h"

void SortingLayerSettings::Awake() {
    if (!layers.empty()) SortingLayers::SetOrder(layers);
}

void SortingLayerSettings::Reflect(ClassBuilder<SortingLayerSettings>& t) {
    t.Field("layers", &SortingLayerSettings::layers);
}
