#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// What the content calls to end a spinner game: the animal's victory clip raises these as
// animation events (or a button calls them).
class RestartGameHandler : public Component {
public:
    void RestartTheGame();
    void PlayFinalVictorySound();

    static void Reflect(ClassBuilder<RestartGameHandler>& t);
};
