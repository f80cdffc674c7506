#pragma once
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class ParticleSystem;

// Recolours a set of particle effects at once (sparkles that match a picture, a paint, a mood).
// SetColorWithAlpha keeps each effect's own transparency, so soft glows stay soft.
class ParticleColorHandler : public Component {
public:
    std::vector<Ref<ParticleSystem>> _particleSystems;

    void SetColor(Color colour);
    void SetColorWithAlpha(Color colour);

    static void Reflect(ClassBuilder<ParticleColorHandler>& t);
};
