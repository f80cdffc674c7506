/*
 * Starts a named state on the animal's animator; a name the animator does not have is only logged,
 * with the object's name beside it.
 */
#include "minigames/expressions/AnimalExpresssionHandler.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

void AnimalExpresssionHandler::Reflect(ClassBuilder<AnimalExpresssionHandler>& t) {
    t.Field("animalAnimator", &AnimalExpresssionHandler::animalAnimator)
        .Method("PlayAnimalAnimation", &AnimalExpresssionHandler::PlayAnimalAnimation);
}

void AnimalExpresssionHandler::PlayAnimalAnimation(const std::string& name) {
    Animator* a = animalAnimator.Get();
    if (!a) return;
    if (!a->HasState(name)) {
        LogSink::Error("AnimalExpresssionHandler: '" + Name() + "' has no expression \"" + name + "\"");
        return;
    }
    // Start time 0 makes a face that is already showing begin again.
    a->Play(name, 0, 0.f);
}
