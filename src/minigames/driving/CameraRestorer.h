#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Puts the main camera back where it stood when this object appeared, once the object goes: a
// mini-game whose camera follows a car must not leave the next one looking at empty space.
class CameraRestorer : public Component {
public:
    void Awake() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<CameraRestorer>&) {}

private:
    Vector3 _home{0, 0, 0};
    bool _known = false;
};
