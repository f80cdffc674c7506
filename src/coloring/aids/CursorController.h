#pragma once
#include <functional>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// An on-screen crayon that glides from the bottom of the screen to where the finger touched and
// then does what the touch asked for, so a child sees the crayon "press" the spot. Touches while
// it glides are ignored.
class CursorController : public Component {
public:
    Ref<SceneObject> cursorGo;
    float cursorMoveTime = 1;
    float cursorClickWaitOffset = 0.5f;

    // Glides to the pointer's position, then calls `action` (parameters go in its captures);
    // nothing while the cursor is already on its way.
    void CursorClickButton(std::function<void()> action);
    bool GetIsCursorMoving() const { return isCursorMoving; }
    // Where the cursor waits between touches: the bottom centre of the screen.
    static Vector3 RestPosition();

    // The first CursorController made and still alive.
    static CursorController* Instance() { return _instance; }
    static void ResetStatics() { _instance = nullptr; }

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(ClassBuilder<CursorController>& t);

private:
    Routine Glide(Vector3 target, std::function<void()> action);
    void Rest();

    bool isCursorMoving = false;
    static CursorController* _instance;
};
