#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Moves an object to the right or top edge of the visible world (plus an offset) on its first frame.
class PosAccToSceneSize : public Component {
public:
    bool isYPos = false;
    float yOffset = 0;
    bool isXPos = false;
    float xOffset = 0;

    void Start() override;

    static void Reflect(ClassBuilder<PosAccToSceneSize>& t);
};
