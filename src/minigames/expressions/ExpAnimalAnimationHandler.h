#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Beside an expressions animal's animator: the expression clips call PlayExpressionSound at the
// moment the face changes, so the sound comes with the face.
class ExpAnimalAnimationHandler : public Component {
public:
    void PlayExpressionSound();

    static void Reflect(ClassBuilder<ExpAnimalAnimationHandler>& t);
};
