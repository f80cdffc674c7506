/*
 * Registers the layer and the order under two field names each, both bound to one member.
 */
#include "platform/render/SortingGroup.h"

void SortingGroup::Reflect(ClassBuilder<SortingGroup>& t) {
    t.Field("sortingLayer", &SortingGroup::sortingLayerName)
        .Field("sortingLayerName", &SortingGroup::sortingLayerName)
        .Field("sortingOrder", &SortingGroup::sortingOrder)
        .Field("order", &SortingGroup::sortingOrder);
}
