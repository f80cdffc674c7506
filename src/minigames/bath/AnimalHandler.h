#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Animator;
class ParticleSystem;

// The root of an animal that can be bathed: how many soap points and wet regions it has (they
// must match its children exactly, or a stage never ends or ends early), its dirt, and what it
// shows when the bath is done.
class AnimalHandler : public Component {
public:
    int facePoints = 0;
    int waterPoints = 0;
    Ref<SceneObject> dirtParent;
    Ref<Animator> animator;
    Ref<SceneObject> particleEffect;
    Ref<ParticleSystem> afterBathCompleteEffect;
    static inline const std::string BathComplete = "BathComplete";

    void Awake() override;

    static void Reflect(ClassBuilder<AnimalHandler>& t);
};
