/*
 * Sets one start colour on each listed particle system, skipping references that are empty.
 */
#include "coloring/aids/CustomColorHandler.h"

#include "platform/render/ParticleSystem.h"

void CustomColorHandler::Reflect(ClassBuilder<CustomColorHandler>& t) {
    t.Field("particleSystems", &CustomColorHandler::particleSystems);
}

void CustomColorHandler::SetColor(Color colour) {
    for (auto& p : particleSystems)
        if (p) p->startColor = MinMaxColor(colour);
}
