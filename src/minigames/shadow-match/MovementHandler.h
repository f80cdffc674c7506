#pragma once
#include <functional>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"

// Slides one letter slot out of the screen and back in, along x.
class MovementHandler : public Component {
public:
    enum class MovementType { leftMovement = 0, rightMovement = 1 };
    MovementType movementType = MovementType::leftMovement;
    float xValueForMovement = 8;  // x when out, in the activity's space
    float timeForMovement = 0.5f;
    float defaultXPosition = 0;  // x when in
    std::function<void()> AfterMovingInside;

    void MoveOutOftheScreen();
    void MoveInsideOftheScreen();

    static void Reflect(ClassBuilder<MovementHandler>& t);
};
