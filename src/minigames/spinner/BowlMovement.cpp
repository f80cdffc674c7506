/*
 * Slides the two bowls from wherever they stand to their end positions, then rocks the listed
 * transforms once. Start and later restarts both go through MoveBowlToOriginalPos, which runs
 * Enter as a routine; the first bowl's slide starts the second's and, on completion, starts
 * Wobble.
 */
#include "minigames/spinner/BowlMovement.h"

#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"

void BowlMovement::Reflect(ClassBuilder<BowlMovement>& t) {
    t.Field("bowl_01", &BowlMovement::bowl_01)
        .Field("bowl_02", &BowlMovement::bowl_02)
        .Field("rot", &BowlMovement::rot)
        .Field("bowlInScene", &BowlMovement::bowlInScene)
        .Field("bowl1endPos", &BowlMovement::bowl1endPos)
        .Field("bowl2endPos", &BowlMovement::bowl2endPos)
        .Method("MoveBowlToOriginalPos", &BowlMovement::MoveBowlToOriginalPos);
}

void BowlMovement::Start() {
    MoveBowlToOriginalPos();
}

void BowlMovement::MoveBowlToOriginalPos() {
    // A restart during an entry starts it over; the older one must not land the bowls twice.
    StopRoutine(_entry);
    _entry = StartRoutine(Enter());
}

Routine BowlMovement::Enter() {
    co_await Wait::Seconds(0.1f);
    // The second bowl's slide and the wobble both hang on the first bowl's tween, so without
    // bowl_01 nothing moves.
    if (!bowl_01) co_return;
    // The exit slide may still run when a restart brings the bowls back.
    Tweens::Kill(bowl_01.Get());
    if (bowl_02) Tweens::Kill(bowl_02.Get());
    // Copied for the callback, which may run after this routine has ended.
    const Vector2 second = bowl2endPos;
    Ref<Transform> other = bowl_02;
    Tween::LocalMove(bowl_01.Get(), Vector3(bowl1endPos, 0), 0.5f)
        .OnStart([other, second] {
            if (other) Tween::LocalMove(other.Get(), Vector3(second, 0), 0.5f);
        })
        .OnComplete([this] { StartRoutine(Wobble()); });
}

Routine BowlMovement::Wobble() {
    co_await Wait::Seconds(0.01f);
    for (size_t i = 0; i < bowlInScene.size(); ++i) {
        Transform* b = bowlInScene[i].Get();
        if (!b) continue;
        // Neighbours rock in opposite directions: with rot at 10 degrees about z, index 0 goes to
        // 10, -10, 0 and index 1 to -10, 10, 0, in 0.9 seconds.
        const Vector3 swing = i % 2 == 0 ? rot : -rot;
        TweenSequence s = Tween::Sequence();
        s.SetTarget(b);
        s.Append(Tween::LocalRotate(b, swing, 0.3f));
        s.Append(Tween::LocalRotate(b, -swing, 0.3f));
        s.Append(Tween::LocalRotate(b, Vector3(0, 0, 0), 0.3f));
    }
}
