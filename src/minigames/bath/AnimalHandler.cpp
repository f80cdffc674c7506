/*
 * Exposes an animal's bath settings to reflection and hides its dirt when the manager raises
 * AfterBathCompletion.
 */
#include "minigames/bath/AnimalHandler.h"

#include "minigames/bath/BathTheAnimalManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

void AnimalHandler::Reflect(ClassBuilder<AnimalHandler>& t) {
    t.Field("facePoints", &AnimalHandler::facePoints)
        .Count(100)
        .Field("waterPoints", &AnimalHandler::waterPoints)
        .Count(100)
        .Field("dirtParent", &AnimalHandler::dirtParent)
        .Field("animator", &AnimalHandler::animator)
        .Field("particleEffect", &AnimalHandler::particleEffect)
        .Field("afterBathCompleteEffect", &AnimalHandler::afterBathCompleteEffect);
}

void AnimalHandler::Awake() {
    // BathDone raises this 1.5 s after it starts and before it lifts the animal, so the dirt is
    // gone by the time the animal leaves the tub.
    BathTheAnimalManager::AfterBathCompletion.AddListener(Ref<Object>(this), [this] {
        if (dirtParent) dirtParent->SetActive(false);
    });
}
