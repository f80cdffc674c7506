#pragma once
#include <string>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Animator;

// Shows how to trace: the hand presses on the first point and glides through the rest, over
// and over. The hand is this component's own object.
class FingerTraceTutoScript : public Component {
public:
    float handMoveTime = 1.5f;
    float tapWaitTime = 0.5f;
    float eachPointStayTime = 0.05f;
    float pauseTime = 0.5f;
    static inline const std::string handTap = "HandTapAnimSR";
    static inline const std::string handIdle = "HandIdleAnimHolded";
    Ref<Animator> anim;
    RoutineHandle moveRoutine;

    // Flattens the caller's points onto z = 0, then traces them. An empty path only stops.
    void ShowTuto(std::vector<Vector3>& pathVectors);
    void ResetMethod();

    static void Reflect(ClassBuilder<FingerTraceTutoScript>& t);

private:
    Routine Trace(std::vector<Vector3> path);
    void Play(const std::string& state);
};
