#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Animator;

// On each animal of the expressions game: plays one of its expressions on its animator.
class AnimalExpresssionHandler : public Component {
public:
    Ref<Animator> animalAnimator;

    // From the start, also when that expression is already showing: a second tap on the same
    // button shows it (and sounds it) again.
    void PlayAnimalAnimation(const std::string& name);

    static void Reflect(ClassBuilder<AnimalExpresssionHandler>& t);
};
