#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

class ParticleSystem;

// Plays one particle effect wherever it is asked to, made from its template on first use and
// moved and replayed after that.
class ParticleEffectOnEnable : public Component {
public:
    TemplateRef _particleEffectTemplate;
    Ref<ParticleSystem> _particleSystem;
    Ref<Transform> _particleSystemTF;

    void Start() override;
    void PlayParticleEffect(Transform* target);

    static void Reflect(ClassBuilder<ParticleEffectOnEnable>& t);
};
