#pragma once
#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"

class ExpressionGameManager;

// Plays expressions the way a child would: the next-animal arrow, tapped again while the animals
// still slide (the wrong move: it only clicks), then every expression button in turn, each
// after the last face has had its time, until the animal's stars.
class ExpressionsAutoplay : public AutoplayHook {
public:
    Ref<Transform> nextArrow;
    float secondsPerFace = 1.2f;

    Routine Play() override;

    static void Reflect(ClassBuilder<ExpressionsAutoplay>& t);

private:
    ExpressionGameManager* Game() const;
};
