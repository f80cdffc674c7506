#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// On the animal: its celebration animation calls these by name, the happy sound and then the
// way back to the picker.
class ReIntializeTheGame : public Component {
public:
    void PlayFinalHappySound();
    void RestartTheGame();

    static void Reflect(ClassBuilder<ReIntializeTheGame>& t);
};
