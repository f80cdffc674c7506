#include "shell/tutorials/FingerTraceTutoScript.h"

#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"

void FingerTraceTutoScript::Reflect(ClassBuilder<FingerTraceTutoScript>& t) {
    t.Field("handMoveTime", &FingerTraceTutoScript::handMoveTime)
        .Field("tapWaitTime", &FingerTraceTutoScript::tapWaitTime)
        .Field("eachPointStayTime", &FingerTraceTutoScript::eachPointStayTime)
        .Field("pauseTime", &FingerTraceTutoScript::pauseTime)
        .Field("anim", &FingerTraceTutoScript::anim)
        .Method("ResetMethod", &FingerTraceTutoScript::ResetMethod);
}

void FingerTraceTutoScript::Play(const std::string& state) {
    if (Animator* a = anim.Get()) a->Play(state);
}

void FingerTraceTutoScript::ShowTuto(std::vector<Vector3>& pathVectors) {
    for (Vector3& p : pathVectors) p.z = 0;
    StopRoutine(moveRoutine);
    Tweens::Kill(GetTransform());
    if (pathVectors.empty()) return;
    moveRoutine = StartRoutine(Trace(pathVectors));
}

Routine FingerTraceTutoScript::Trace(std::vector<Vector3> path) {
    const float step = handMoveTime / static_cast<float>(path.size());
    for (;;) {
        // The last glide of a short path may still run; it must not pull the hand off point 0.
        Tweens::Kill(GetTransform());
        GetTransform()->SetPosition(path[0]);
        Play(handTap);
        co_await Wait::Seconds(tapWaitTime);
        Play(handIdle);
        for (size_t i = 1; i < path.size(); ++i) {
            // The next move starts before this one ends, so the hand glides through the points.
            Tween::Move(GetTransform(), path[i], step);
            co_await Wait::Seconds(eachPointStayTime);
        }
        co_await Wait::Seconds(pauseTime);
    }
}

void FingerTraceTutoScript::ResetMethod() {
    StopAllRoutines();
    Tweens::Kill(GetTransform());
}
