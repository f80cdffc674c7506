/*
 * Passes the call an expression clip makes on to the game manager, which remembers the chosen
 * expression; without a manager nothing sounds.
 */
#include "minigames/expressions/ExpAnimalAnimationHandler.h"

#include "minigames/expressions/ExpressionGameManager.h"

void ExpAnimalAnimationHandler::Reflect(ClassBuilder<ExpAnimalAnimationHandler>& t) {
    t.Method("PlayExpressionSound", &ExpAnimalAnimationHandler::PlayExpressionSound);
}

void ExpAnimalAnimationHandler::PlayExpressionSound() {
    if (ExpressionGameManager* m = ExpressionGameManager::Instance()) m->PlayExpressionSound();
}
