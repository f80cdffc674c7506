#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Removes its object `seconds` after it appears: effects that tidy themselves away (the game
// screen's stars, whose owner never removes them).
class TimedSelfDestroy : public Component {
public:
    float seconds = 1;

    void Start() override;

    static void Reflect(ClassBuilder<TimedSelfDestroy>& t);
};
