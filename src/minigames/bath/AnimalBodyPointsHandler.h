#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/physics/PhysicsCallbacks.h"

class ParticleSystem;

// One soap point on the animal (a trigger). Rubbing the soap over it makes foam: the first
// touch only counts the rubbing, a later touch after more than 0.05 s of it foams. Under the
// running shower the foam fades, pausing while the water is off.
class AnimalBodyPointsHandler : public Component, public PhysicsCallbacks {
public:
    bool isSoapInstantiated = false;
    bool isBubbleFaded = false;
    Ref<SceneObject> bubbles;
    Ref<ParticleSystem> bubblesParticleSystem;
    bool x = true;
    float start = 1;
    float end = 0;
    float time = 0;
    bool isSoapEnter = false;
    float soapTiming = 0;
    static constexpr float MinRubSeconds = 0.05f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    static void Reflect(ClassBuilder<AnimalBodyPointsHandler>& t);

private:
    void OnShowerOn();
    void OnShowerOff();
    Routine Fade();
    RoutineHandle _fading;
};
