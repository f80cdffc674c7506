#pragma once
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class ParticleSystem;

// Recolours a set of particle effects (sparkles that follow the chosen paint).
class CustomColorHandler : public Component {
public:
    std::vector<Ref<ParticleSystem>> particleSystems;

    void SetColor(Color colour);
    static void Reflect(ClassBuilder<CustomColorHandler>& t);
};
