/*
 * Passes the content's end-of-game calls to the spinner manager: one ends the game, the other
 * plays the manager's victory sound. Without a manager both do nothing, and an unset sound is
 * skipped.
 */
#include "minigames/spinner/RestartGameHandler.h"

#include "minigames/spinner/SpinnerWheelManager.h"
#include "shell/ShellServices.h"

void RestartGameHandler::Reflect(ClassBuilder<RestartGameHandler>& t) {
    t.Method("RestartTheGame", &RestartGameHandler::RestartTheGame)
        .Method("PlayFinalVictorySound", &RestartGameHandler::PlayFinalVictorySound);
}

void RestartGameHandler::RestartTheGame() {
    if (SpinnerWheelManager* m = SpinnerWheelManager::Instance()) m->EndTheGame();
}

void RestartGameHandler::PlayFinalVictorySound() {
    SpinnerWheelManager* m = SpinnerWheelManager::Instance();
    if (m && m->victorySound) ShellServices::PlaySound(m->victorySound);
}
