#include "minigames/shadow-match/MovementHandler.h"

#include "platform/anim/Tween.h"

ENUM_NAMES(MovementHandler::MovementType, {"leftMovement", MovementHandler::MovementType::leftMovement},
           {"rightMovement", MovementHandler::MovementType::rightMovement})

void MovementHandler::Reflect(ClassBuilder<MovementHandler>& t) {
    t.Field("movementType", &MovementHandler::movementType)
        .Field("xValueForMovement", &MovementHandler::xValueForMovement)
        .Field("timeForMovement", &MovementHandler::timeForMovement)
        .Field("defaultXPosition", &MovementHandler::defaultXPosition)
        .Method("MoveOutOftheScreen", &MovementHandler::MoveOutOftheScreen)
        .Method("MoveInsideOftheScreen", &MovementHandler::MoveInsideOftheScreen);
}

// Slots are children of the activity, whose space is the one the game lays out in (the game
// screen scales the activity into the phone), so the slide runs along the local x. A slide
// started while the other one still runs wins: the newest tween writes last.
void MovementHandler::MoveOutOftheScreen() {
    Tween::LocalMoveX(GetTransform(), xValueForMovement, timeForMovement);
}

void MovementHandler::MoveInsideOftheScreen() {
    Tween::LocalMoveX(GetTransform(), defaultXPosition, timeForMovement);
}
