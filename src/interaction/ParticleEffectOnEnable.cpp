/*
 * PlayParticleEffect needs a particle system and its transform before it can move and replay the
 * effect, and fills in whichever is missing. A system already set in _particleSystem is used as it
 * is, so the template matters only while that reference is empty. Start caches the transform
 * early, but playing does not depend on it having run.
 */
#include "interaction/ParticleEffectOnEnable.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

void ParticleEffectOnEnable::Reflect(ClassBuilder<ParticleEffectOnEnable>& t) {
    t.Field("_particleEffectTemplate", &ParticleEffectOnEnable::_particleEffectTemplate)
        .Field("_particleSystem", &ParticleEffectOnEnable::_particleSystem)
        .Method("PlayParticleEffect", &ParticleEffectOnEnable::PlayParticleEffect);
}

void ParticleEffectOnEnable::Start() {
    if (!_particleSystemTF && _particleSystem) _particleSystemTF = _particleSystem->GetTransform();
}

void ParticleEffectOnEnable::PlayParticleEffect(Transform* target) {
    if (!target) return;
    // Read once, so the spot given to a new instance and the move below agree.
    const Vector3 at = target->Position();
    if (!_particleSystem) {
        if (!_particleEffectTemplate) {
            LogSink::Warning("ParticleEffectOnEnable on '" + Name() + "': no particle template to play");
            return;
        }
        SceneObject* made = Instantiate(*_particleEffectTemplate.Get(), at, Quaternion(1, 0, 0, 0), nullptr);
        // The search covers children too, since the template's root need not carry the system
        // itself.
        _particleSystem = made ? made->GetComponentInChildren<ParticleSystem>() : nullptr;
        if (!_particleSystem) {
            LogSink::Warning("ParticleEffectOnEnable on '" + Name() + "': template '" +
                             _particleEffectTemplate.address + "' holds no particle system");
            return;
        }
    }
    // Also when called before this component's first frame.
    if (!_particleSystemTF) _particleSystemTF = _particleSystem->GetTransform();
    // Moved before playing, because a reused system still stands where it last played.
    _particleSystemTF->SetPosition(at);
    _particleSystem->Play();
}
