/*
 * Sets the start colour of each listed particle system, skipping empty references.
 */
#include "interaction/ParticleColorHandler.h"

#include "platform/render/ParticleSystem.h"

void ParticleColorHandler::Reflect(ClassBuilder<ParticleColorHandler>& t) {
    t.Field("_particleSystems", &ParticleColorHandler::_particleSystems);
}

void ParticleColorHandler::SetColor(Color colour) {
    for (auto& p : _particleSystems)
        if (p) p->startColor = MinMaxColor(colour);
}

void ParticleColorHandler::SetColorWithAlpha(Color colour) {
    for (auto& p : _particleSystems) {
        if (!p) continue;
        Color c = colour;
        // Read before the colour is replaced: a system at alpha 0.3 stays at 0.3.
        c.a = p->startColor.color.a;
        p->startColor = MinMaxColor(c);
    }
}
