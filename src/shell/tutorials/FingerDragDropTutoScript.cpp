/*
 * Drives the hand with one endless routine, Demonstrate, which places it, switches its animation
 * and starts tweens, then waits for as long as each tween takes. Tweens run apart from the
 * routines, so stopping the demonstration takes both StopAllRoutines and a kill of the hand's
 * tweens. Targets are read anew in each round, so a change made while the hand is moving shows in
 * the next one. The rub points are set only by ChangeEndTarget, which has to be called before a
 * rub is shown.
 */
#include "shell/tutorials/FingerDragDropTutoScript.h"

#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"

void FingerDragDropTutoScript::Reflect(ClassBuilder<FingerDragDropTutoScript>& t) {
    t.Field("startTransform", &FingerDragDropTutoScript::startTransform)
        .Field("endTransform", &FingerDragDropTutoScript::endTransform)
        .Field("handMoveTime", &FingerDragDropTutoScript::handMoveTime)
        .Field("rubHandMoveTime", &FingerDragDropTutoScript::rubHandMoveTime)
        .Field("pauseTime", &FingerDragDropTutoScript::pauseTime)
        .Field("tapWaitTime", &FingerDragDropTutoScript::tapWaitTime)
        .Field("anim", &FingerDragDropTutoScript::anim)
        .Field("doRubAtEndPos", &FingerDragDropTutoScript::doRubAtEndPos)
        .Field("onTutoStart", &FingerDragDropTutoScript::onTutoStart)
        .Field("onTutoProcess", &FingerDragDropTutoScript::onTutoProcess)
        .Method("ShowTuto", &FingerDragDropTutoScript::ShowTuto)
        .Method("ResetMethod", &FingerDragDropTutoScript::ResetMethod)
        .Method("ChangeStartTarget", &FingerDragDropTutoScript::ChangeStartTarget)
        .Method("ChangeEndTarget", &FingerDragDropTutoScript::ChangeEndTarget)
        .Method("ChangeStartPos", &FingerDragDropTutoScript::ChangeStartPos)
        .Method("SetIsRub", &FingerDragDropTutoScript::SetIsRub);
}

// Without an animator the hand still moves, only without its tap and idle states.
void FingerDragDropTutoScript::Play(const std::string& state) {
    if (Animator* a = anim.Get()) a->Play(state);
}

// Tweens outlive a deactivation; a hidden hand should not go on sliding about.
void FingerDragDropTutoScript::OnDisable() {
    Tweens::Kill(GetTransform());
}

// Calling this during a demonstration starts it over; the old loop is stopped first so that two
// never move the same hand.
void FingerDragDropTutoScript::ShowTuto() {
    onTutoStart.Invoke();
    StopAllRoutines();
    // A move of the last demonstration would otherwise drag the hand off the start spot.
    Tweens::Kill(GetTransform());
    moveRoutine = StartRoutine(Demonstrate());
}

Routine FingerDragDropTutoScript::Demonstrate() {
    for (;;) {
        onTutoProcess.Invoke();
        // Gives up a frame in each round, so the loop cannot spin even with all times at 0.
        co_await Wait::NextFrame();
        if (!startTransform || !endTransform) {
            LogSink::Error("FingerDragDropTutoScript on '" + Name() + "': no start or end target to show");
            // Ends the whole loop, not just this round; ShowTuto has to be called again once both
            // targets are set.
            co_return;
        }
        GetTransform()->SetPosition(startTransform->Position());
        Play(handTap);
        co_await Wait::Seconds(tapWaitTime);
        Play(handIdle);
        // The end object may have gone during the tap wait; the round then passes without a move
        // and the check above ends the next one.
        if (endTransform) moveTween = Tween::Move(GetTransform(), endTransform->Position(), handMoveTime);
        if (!doRubAtEndPos) {
            // With the default times a round without a rub takes 0.5 + 1 + 0.5 = 2 s. One with a
            // rub skips pauseTime and takes 0.5 + 1 + 2 × 0.9 = 3.3 s.
            co_await Wait::Seconds(handMoveTime + pauseTime);
            continue;
        }
        co_await Wait::Seconds(handMoveTime);
        for (int i = 0; i < 2; ++i) {
            rubRoutine = StartRoutine(Rub());
            // Waits for the rub to end, so the second pass does not pull against the first.
            co_await rubRoutine;
        }
    }
}

Routine FingerDragDropTutoScript::Rub() {
    Tween::LocalMove(GetTransform(), endPos_1, rubHandMoveTime);
    co_await Wait::Seconds(rubHandMoveTime);
    Tween::LocalMove(GetTransform(), endPos_2, 2 * rubHandMoveTime);
    co_await Wait::Seconds(2 * rubHandMoveTime);
}

void FingerDragDropTutoScript::ResetMethod() {
    StopAllRoutines();
    // The rub's moves too, not only the carry: the hand must stop where it is.
    Tweens::Kill(GetTransform());
}

void FingerDragDropTutoScript::ChangeStartTarget(Transform* t) {
    LogSink::Info("FingerDragDropTutoScript: start target " + std::string(t ? t->Name() : "none"));
    startTransform = t;
}

void FingerDragDropTutoScript::ChangeEndTarget(Transform* t) {
    LogSink::Info("FingerDragDropTutoScript: end target " + std::string(t ? t->Name() : "none"));
    endTransform = t;
    // Without a target the old rub points stay, and Demonstrate stops at its next check.
    if (!t) return;
    Vector3 p = t->Position();
    // Worked out once, so the points do not follow a target that moves later. A target at (4, 2,
    // 0) gives (3, 3, 0) and (5, 4, 0).
    endPos_1 = Vector3(p.x - 1, p.y + 1, p.z);
    endPos_2 = Vector3(p.x + 1, p.y + 2, p.z);
}

// Moves the hand once and leaves startTransform alone, so a running demonstration puts it back on
// the start target in its next round.
void FingerDragDropTutoScript::ChangeStartPos(Transform* t) {
    if (t) GetTransform()->SetPosition(t->Position());
}
