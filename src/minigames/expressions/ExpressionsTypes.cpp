/*
 * Registers the four component types of the expressions game with ClassDB, each under a string
 * equal to its class name, the triple s of "AnimalExpresssionHandler" included.
 */
#include "minigames/expressions/ExpressionsTypes.h"

#include "minigames/expressions/AnimalExpresssionHandler.h"
#include "minigames/expressions/ExpAnimalAnimationHandler.h"
#include "minigames/expressions/ExpressionGameManager.h"
#include "minigames/expressions/ExpressionsAutoplay.h"
#include "platform/core/ClassDB.h"

void RegisterExpressionsTypes() {
    ClassDB::Define<AnimalExpresssionHandler>("AnimalExpresssionHandler");
    ClassDB::Define<ExpAnimalAnimationHandler>("ExpAnimalAnimationHandler");
    ClassDB::Define<ExpressionGameManager>("ExpressionGameManager");
    ClassDB::Define<ExpressionsAutoplay>("ExpressionsAutoplay");
}
