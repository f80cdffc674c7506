#pragma once
#include <string>

#include "platform/anim/TweenHandle.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class Animator;

// Shows a drag: the hand presses on the start object, carries it to the end object and, if
// asked, rubs there; then again, until it is reset. The hand is this component's own object.
class FingerDragDropTutoScript : public Component {
public:
    Ref<Transform> startTransform;
    Ref<Transform> endTransform;
    float handMoveTime = 1;
    float rubHandMoveTime = 0.3f;
    float pauseTime = 0.5f;
    float tapWaitTime = 0.5f;
    static inline const std::string handTap = "HandTapAnimSR";
    static inline const std::string handIdle = "HandIdleAnimHolded";
    Ref<Animator> anim;
    // Rub targets, applied as local positions of the hand.
    Vector3 endPos_1;
    Vector3 endPos_2;
    bool doRubAtEndPos = false;
    TweenHandle moveTween;
    RoutineHandle moveRoutine;
    RoutineHandle rubRoutine;
    ::Event<> onTutoStart;
    ::Event<> onTutoProcess;

    void OnDisable() override;

    void ShowTuto();
    // Stops the demonstration; the hand stays where it is.
    void ResetMethod();
    void ChangeStartTarget(Transform* t);
    void ChangeEndTarget(Transform* t);
    void ChangeStartPos(Transform* t);
    void SetIsRub(bool val) { doRubAtEndPos = val; }

    static void Reflect(ClassBuilder<FingerDragDropTutoScript>& t);

private:
    Routine Demonstrate();
    Routine Rub();
    void Play(const std::string& state);
};
