/*
 * Passes two calls, reachable by their registered names, on to the bath manager: one plays its
 * second victory sound, the other restarts the game. Without a manager both do nothing.
 */
#include "minigames/bath/ReIntializeTheGame.h"

#include "minigames/bath/BathTheAnimalManager.h"
#include "shell/ShellServices.h"

void ReIntializeTheGame::Reflect(ClassBuilder<ReIntializeTheGame>& t) {
    t.Method("PlayFinalHappySound", &ReIntializeTheGame::PlayFinalHappySound)
        .Method("RestartTheGame", &ReIntializeTheGame::RestartTheGame);
}

void ReIntializeTheGame::PlayFinalHappySound() {
    if (BathTheAnimalManager* m = BathTheAnimalManager::Instance())
        ShellServices::PlaySound(m->secondVictorySound);
}

void ReIntializeTheGame::RestartTheGame() {
    if (BathTheAnimalManager* m = BathTheAnimalManager::Instance()) m->RestartTheGame();
}
